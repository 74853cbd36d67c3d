// Character-counted text functions; case and accents come from the Unicode tables of utf8proc.
#include "surface/text/text.h"

#include <utf8proc.h>

#include <cstdint>
#include <cstring>

#include "surface/text/code_page.h"
#include "surface/forms/runtime_error.h"

namespace surface::text {

namespace {

using utf8::two_byte_at;
using utf8::two_byte_value;

// Moves `pos` past one character exactly as utf8::next does, with ASCII and two-byte
// characters (all the Greek of the word files) taken without a call.
void step(std::string_view s, std::size_t& pos) {
    if (static_cast<unsigned char>(s[pos]) < 0x80) {
        ++pos;
    } else if (two_byte_at(s, pos)) {
        pos += 2;
    } else {
        utf8::next(s, pos);
    }
}

// Byte offset of the character after the first `chars` characters (or the size).
std::size_t skip_chars(std::string_view s, long chars) {
    std::size_t pos = 0;
    for (long i = 0; i < chars && pos < s.size(); ++i) {
        step(s, pos);
    }
    return pos;
}

[[noreturn]] void invalid_call(const std::string& what) {
    throw RuntimeError(RuntimeErrorCode::InvalidCall, "Invalid procedure call or argument: " + what);
}

char ascii_upper(char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - ('a' - 'A')) : byte;
}

// Eight ASCII bytes upper-cased at once, since a word line is mostly ASCII and a test per byte
// costs more than the word: a byte from 'a' to 'z' loses its 0x20 bit. With every high bit clear
// no sum below carries into the next byte.
constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
constexpr std::uint64_t ones = 0x0101010101010101ULL;

std::uint64_t ascii_upper_block(std::uint64_t block) {
    const std::uint64_t from_a = block + ones * (0x80 - 'a');      // high bit where byte >= 'a'
    const std::uint64_t past_z = block + ones * (0x80 - 'z' - 1);  // high bit where byte > 'z'
    const std::uint64_t small = from_a & ~past_z & high_bits;
    return block ^ (small >> 2);
}

char32_t unicode_upper(char32_t c) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

char32_t unicode_base_letter(char32_t c) {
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
    return unicode_upper(static_cast<char32_t>(base));
}

// The upper case and the base letter of the letters of the word files (the upper half of
// Latin-1 and the Greek block), worked out once from the Unicode tables, because a lookup in
// utf8proc costs a call and several table reads per letter. 0 marks an answer that does not
// fit, which then comes from the tables again.
constexpr char32_t latin_first = 0x80;
constexpr char32_t latin_end = 0x100;
constexpr char32_t greek_first = 0x370;
constexpr char32_t greek_end = 0x400;
constexpr std::size_t latin_count = latin_end - latin_first;
constexpr std::size_t fold_count = latin_count + (greek_end - greek_first);

// The place of a character in the tables, or fold_count when it has none.
std::size_t fold_slot(char32_t c) {
    if (c >= latin_first && c < latin_end) return c - latin_first;
    if (c >= greek_first && c < greek_end) return latin_count + (c - greek_first);
    return fold_count;
}

struct Folds {
    char16_t upper[fold_count];
    char16_t base[fold_count];
};

const Folds& folds() {
    static const Folds made = [] {
        Folds f{};
        for (char32_t c = latin_first; c < greek_end; ++c) {
            const std::size_t slot = fold_slot(c);
            if (slot == fold_count) continue;
            const char32_t u = unicode_upper(c);
            const char32_t b = unicode_base_letter(c);
            f.upper[slot] = u <= 0xFFFF ? static_cast<char16_t>(u) : u'\0';
            f.base[slot] = b <= 0xFFFF ? static_cast<char16_t>(b) : u'\0';
        }
        return f;
    }();
    return made;
}

char32_t folded_upper(const Folds& folded, char32_t c) {
    const std::size_t slot = fold_slot(c);
    const char16_t u = slot < fold_count ? folded.upper[slot] : u'\0';
    return u != 0 ? u : unicode_upper(c);
}

}  // namespace

long length(std::string_view s) {
    long count = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        step(s, pos);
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
    return std::string(cp1253::utf8_form(static_cast<std::uint8_t>(code)));
}

std::string upper(std::string_view s) {
    std::string out;
    upper_into(out, s);
    return out;
}

void upper_into(std::string& out, std::string_view s) {
    // ASCII, most of a word file, has only a to z to change and keeps its size, so a leading
    // run of it is written straight into place.
    out.resize(s.size());
    const char* in = s.data();
    std::size_t pos = 0;
    for (; pos + 8 <= s.size(); pos += 8) {
        std::uint64_t block;
        std::memcpy(&block, in + pos, 8);
        if (block & high_bits) break;
        block = ascii_upper_block(block);
        std::memcpy(out.data() + pos, &block, 8);
    }
    for (; pos < s.size() && static_cast<unsigned char>(in[pos]) < 0x80; ++pos) {
        out[pos] = ascii_upper(in[pos]);
    }
    if (pos == s.size()) {
        return;
    }
    // No character grows by more than three times its bytes: a stray byte becomes the
    // three of U+FFFD, and a letter's capital takes at most one byte more than the letter.
    out.resize(pos + 3 * (s.size() - pos));
    char* to = out.data() + pos;
    const Folds& folded = folds();
    while (pos < s.size()) {
        if (static_cast<unsigned char>(in[pos]) < 0x80) {
            *to++ = ascii_upper(in[pos++]);
        } else if (two_byte_at(s, pos)) {
            const char32_t u = folded_upper(folded, two_byte_value(s, pos));
            pos += 2;
            if (u >= 0x80 && u < 0x800) {
                *to++ = static_cast<char>(0xC0 | (u >> 6));
                *to++ = static_cast<char>(0x80 | (u & 0x3F));
            } else {
                to = utf8::put(to, u);
            }
        } else {
            to = utf8::put(to, unicode_upper(utf8::next(s, pos)));
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string trim_spaces(std::string_view s) {
    std::size_t first = 0;
    std::size_t end = s.size();
    while (first < end && s[first] == ' ') ++first;
    while (end > first && s[end - 1] == ' ') --end;
    return std::string(s.substr(first, end - first));
}

char32_t base_letter_beyond_ascii(char32_t c) {
    if (const std::size_t slot = fold_slot(c); slot < fold_count) {
        if (const char16_t b = folds().base[slot]; b != 0) return b;
    }
    return unicode_base_letter(c);
}

std::string base_letters(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        if (two_byte_at(s, pos)) {
            utf8::append(out, base_letter(two_byte_value(s, pos)));
            pos += 2;
        } else {
            utf8::append(out, base_letter(utf8::next(s, pos)));
        }
    }
    return out;
}

}  // namespace surface::text
