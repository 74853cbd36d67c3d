// Character-counted text functions; case and accents come from the Unicode tables of utf8proc.
#include "surface/text/text.h"

#include <utf8proc.h>

#include <cstdint>

#include "surface/text/code_page.h"
#include "surface/forms/runtime_error.h"

namespace surface::text {

namespace {

// Byte offset of the character after the first `chars` characters (or the size).
std::size_t skip_chars(std::string_view s, long chars) {
    // Stops at the end of the text, so the offset never exceeds size() and is always valid for
    // substr; a count of zero or less gives 0.
    std::size_t pos = 0;
    for (long i = 0; i < chars && pos < s.size(); ++i) utf8::next(s, pos);
    return pos;
}

[[noreturn]] void invalid_call(const std::string& what) {
    throw RuntimeError(RuntimeErrorCode::InvalidCall, "Invalid procedure call or argument: " + what);
}

char32_t unicode_upper(char32_t c) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

}  // namespace

// Walks the whole text, since UTF-8 characters differ in byte width; the cost grows with the text.
long length(std::string_view s) {
    long count = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        utf8::next(s, pos);
        ++count;
    }
    return count;
}

std::string mid(std::string_view s, long start, long count) {
    if (start < 1) {
        invalid_call("start " + std::to_string(start));
    }
    if (count < -1) {
        invalid_call("length " + std::to_string(count));
    }
    // A start past the end gives begin == s.size(), and substr then yields an empty text instead
    // of throwing. For mid("αβγ", 2, 1), begin is byte 2, rest is "βγ" and the second skip returns
    // 2, leaving "β".
    const std::size_t begin = skip_chars(s, start - 1);
    const std::string_view rest = s.substr(begin);
    if (count == -1) {
        return std::string(rest);
    }
    return std::string(rest.substr(0, skip_chars(rest, count)));
}

// Each call walks from the first character again, so a loop over all positions takes quadratic
// time.
std::string char_at(std::string_view s, long position) {
    return mid(s, position, 1);
}

int code_of(std::string_view s) {
    if (s.empty()) {
        invalid_call("code of an empty text");
    }
    std::size_t pos = 0;
    const auto byte = cp1253::encode(utf8::next(s, pos));
    // A real question mark also gives 63, so the result alone does not tell the two cases apart.
    return byte ? int{*byte} : int{'?'};
}

std::string char_of(int code) {
    if (code < 0 || code > 255) {
        invalid_call("character code " + std::to_string(code));
    }
    return std::string(cp1253::utf8_form(static_cast<std::uint8_t>(code)));
}

std::string upper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // utf8::next moves pos forward, which is why the loop header has no increment.
    for (std::size_t pos = 0; pos < s.size();) utf8::append(out, unicode_upper(utf8::next(s, pos)));
    return out;
}

// Comparing bytes is enough: in UTF-8 the byte 0x20 never occurs inside a longer character.
std::string trim_spaces(std::string_view s) {
    std::size_t first = 0;
    std::size_t end = s.size();
    while (first < end && s[first] == ' ') ++first;
    while (end > first && s[end - 1] == ' ') --end;
    return std::string(s.substr(first, end - first));
}

char32_t base_letter(char32_t c) {
    if (c > 0x10FFFF) return c;
    const auto cp = static_cast<utf8proc_int32_t>(c);
    switch (utf8proc_category(cp)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
            break;
        default:
            // Signs such as the bare tonos decompose to other signs; they are left alone.
            return c;
    }
    // A canonical decomposition puts the base letter first and the accents after it.
    constexpr utf8proc_ssize_t capacity = 8;
    utf8proc_int32_t parts[capacity];
    int boundclass = 0;
    // The result is the number of code points needed, which can exceed the capacity, or negative
    // on error; both fall back to the letter itself. ΐ gives ι and two accents, so n is 3 and
    // parts[0] becomes Ι.
    const auto n = utf8proc_decompose_char(cp, parts, capacity, UTF8PROC_DECOMPOSE, &boundclass);
    return unicode_upper(static_cast<char32_t>(n > 0 && n <= capacity ? parts[0] : cp));
}

// One character comes out for each one read, so character positions match those in the input,
// though byte offsets may not.
std::string base_letters(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) utf8::append(out, base_letter(utf8::next(s, pos)));
    return out;
}

}  // namespace surface::text
