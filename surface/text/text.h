// Text functions of the classic runtime over UTF-8 strings; lengths and positions count characters, from 1.
#pragma once

#include <string>
#include <string_view>

namespace surface::text {

long length(std::string_view s);

// `count` characters from the 1-based `start`; count -1 takes the rest. Past the end
// gives an empty text. A start below 1 or a count below -1 throws InvalidCall, as the
// classic runtime did.
std::string mid(std::string_view s, long start, long count = -1);

// The character at a 1-based position, or empty past the end; a position below 1
// throws InvalidCall like mid.
std::string char_at(std::string_view s, long position);

// The Windows-1253 code of the first character; 63 ('?') when the page cannot hold it.
// An empty text throws InvalidCall.
int code_of(std::string_view s);

// The character with Windows-1253 code 0..255; any other code throws InvalidCall.
std::string char_of(int code);

std::string upper(std::string_view s);

// Removes spaces (U+0020 only) at both ends.
std::string trim_spaces(std::string_view s);

// The plain capital a letter stands for, ignoring accents and case (ά, Ά, α -> Α;
// ΐ -> Ι; ς -> Σ; é -> E). Anything that is not a letter is returned unchanged.
char32_t base_letter(char32_t c);
std::string base_letters(std::string_view s);

}  // namespace surface::text
