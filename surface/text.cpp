// Character-counted text functions; case and accents come from the Unicode tables of utf8proc.
#include "surface/text.h"

#include <utf8proc.h>

#include "surface/code_page.h"
#include "surface/runtime_error.h"

namespace surface::text {

namespace {

// Byte offset of the character after the first `chars` characters (or the size).
std::size_t skip_chars(std::string_view s, long chars) {
    std::size_t pos = 0;
    for (long i = 0; i < chars && pos < s.size(); ++i) {
        utf8::next(s, pos);
    }
    return pos;
}

[[noreturn]] void invalid_call(const std::string& what) {
    throw RuntimeError(RuntimeErrorCode::InvalidCall, "Invalid procedure call or argument: " + what);
}

}  // namespace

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
    const std::size_t begin = skip_chars(s, start - 1);
    const std::string_view rest = s.substr(begin);
    if (count == -1) {
        return std::string(rest);
    }
    return std::string(rest.substr(0, skip_chars(rest, count)));
}

std::string char_at(std::string_view s, long position) {
    return mid(s, position, 1);
}

int code_of(std::string_view s) {
    if (s.empty()) {
        invalid_call("code of an empty text");
    }
    std::size_t pos = 0;
    const auto byte = cp1253::encode(utf8::next(s, pos));
    return byte ? int{*byte} : int{'?'};
}

std::string char_of(int code) {
    if (code < 0 || code > 255) {
        invalid_call("character code " + std::to_string(code));
    }
    return utf8::from_char(cp1253::decode(static_cast<std::uint8_t>(code)));
}

std::string upper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        // ASCII, most of a word file, has only a to z to change; the tables are for the rest.
        const char byte = s[pos];
        if (static_cast<unsigned char>(byte) < 0x80) {
            out.push_back(byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - ('a' - 'A')) : byte);
            ++pos;
            continue;
        }
        const char32_t c = utf8::next(s, pos);
        utf8::append(out, static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c))));
    }
    return out;
}

std::string trim_spaces(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

char32_t base_letter(char32_t c) {
    // Most letters in the word files are plain ASCII, whose only letters are A-Z and a-z.
    if (c < 0x80) {
        return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
    }
    if (c > 0x10FFFF) {
        return c;
    }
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
    const auto n = utf8proc_decompose_char(cp, parts, capacity, UTF8PROC_DECOMPOSE, &boundclass);
    const utf8proc_int32_t base = n > 0 && n <= capacity ? parts[0] : cp;
    return static_cast<char32_t>(utf8proc_toupper(base));
}

std::string base_letters(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        utf8::append(out, base_letter(utf8::next(s, pos)));
    }
    return out;
}

}  // namespace surface::text
