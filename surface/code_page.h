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

// Code-page bytes to UTF-8.
std::string decode_bytes(std::string_view bytes);

// The room decode_into needs for `count` bytes: no character of the page takes more than three
// bytes in UTF-8, and each is copied as four.
constexpr std::size_t decoded_room(std::size_t count) { return count * 3 + 1; }
// The same, written at `out`, which has decoded_room(bytes.size()); returns the end of what was
// written. For a caller that gathers many lines in one buffer of its own.
char* decode_into(char* out, std::string_view bytes);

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
// so that a cut-off character costs one replacement, not one per byte.
char32_t next(std::string_view text, std::size_t& pos);

// Ill-formed sequences become U+FFFD.
std::u32string to_u32(std::string_view text);

// Surrogates and values above U+10FFFF become U+FFFD.
std::string from_u32(std::u32string_view text);
std::string from_char(char32_t character);
void append(std::string& out, char32_t character);
// Writes the character's one to four bytes at `out` and returns the end of them.
char* put(char* out, char32_t character);

}  // namespace surface::utf8
