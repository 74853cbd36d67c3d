// The Greek Windows code page (1253) the word files are stored in, and the UTF-8 helpers text uses in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace surface::cp1253 {

// The character a byte stands for; bytes the code page leaves unassigned give U+FFFD.
char32_t decode(std::uint8_t byte);

// The byte for a character, or nullopt when the code page has no place for it.
std::optional<std::uint8_t> encode(char32_t character);

// The UTF-8 forms of the characters of all 256 bytes, made when the program is built, so that a
// form can be handed out as a view that lives as long as the program.
struct Utf8Forms {
    char bytes[256][4];
    std::uint8_t size[256];
};
extern const Utf8Forms utf8_forms;

// The UTF-8 form of the character a byte stands for (one to three bytes).
inline std::string_view utf8_form(std::uint8_t byte) {
    return {utf8_forms.bytes[byte], utf8_forms.size[byte]};
}

// Code-page bytes to UTF-8.
std::string decode_bytes(std::string_view bytes);

// UTF-8 to code-page bytes; nullopt when any character cannot be held (an invalid
// UTF-8 sequence counts as such a character).
std::optional<std::string> encode_text(std::string_view utf8);

}  // namespace surface::cp1253

namespace surface::utf8 {

inline constexpr char32_t replacement = 0xFFFD;

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid(std::string_view text);

// Decodes the character at byte offset `pos` and moves `pos` past it. An ill-formed
// sequence gives U+FFFD and is skipped as one unit (its longest well-formed start),
// so that a cut-off character gives one replacement, not one per byte.
char32_t next(std::string_view text, std::size_t& pos);

// Ill-formed sequences become U+FFFD.
std::u32string to_u32(std::string_view text);

// Surrogates and values above U+10FFFF become U+FFFD.
std::string from_u32(std::u32string_view text);
std::string from_char(char32_t character);
void append(std::string& out, char32_t character);
// Writes the character's one to four bytes at `out` and returns the end of them. Surrogates and
// values above U+10FFFF are written as U+FFFD. Here so that tables can be made with it when the
// program is built.
constexpr char* put(char* out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        c = replacement;
    }
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace surface::utf8
