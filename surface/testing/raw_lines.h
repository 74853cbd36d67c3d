// A file's lines split on their own, one byte at a time, to check the reader against.
#pragma once

#include <string_view>
#include <vector>

namespace surface::testing {

// The raw lines of the bytes (a byte-order mark is not taken off): CR LF, lone CR and lone LF
// each end a line, and a line end at the very end adds no line. The views point into `bytes`.
std::vector<std::string_view> raw_lines(std::string_view bytes);

}  // namespace surface::testing
