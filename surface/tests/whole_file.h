// A test's view of a game file read whole: its lines as text and their encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "surface/files/file_lines.h"

namespace surface::testing {

// A file read whole as the game that appends to it reads it: its lines as text and their encoding.
struct WholeFile {
    std::vector<std::string> lines;
    Encoding encoding;
};
inline Result<WholeFile> read_whole(std::string_view game_path) {
    auto read = read_lines(game_path, every_line, Appends::Awaited);
    if (!read) return read.error();
    return WholeFile{read.value().texts(), read.value().encoding()};
}

}  // namespace surface::testing
