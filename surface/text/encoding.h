// The two encodings a word file can be in, how a file's bytes tell which, and one line's bytes as text.
#pragma once

#include <string>
#include <string_view>

namespace surface {

enum class Encoding { Windows1253, Utf8 };

// The UTF-8 byte-order mark, which is no part of a file's first line.
inline constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// A byte-order mark means UTF-8; so does content with non-ASCII bytes that is all well-formed
// UTF-8; anything else is Windows-1253. Plain ASCII counts as the games' own code page, so that
// lines appended later keep the file in one encoding.
Encoding detect_encoding(std::string_view bytes);

bool is_ascii(std::string_view bytes);

// One line's raw bytes as UTF-8 text, read as a file of that encoding reads them.
std::string decode_line(std::string_view raw, Encoding encoding);

}  // namespace surface
