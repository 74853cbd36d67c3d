// Adding a line at the end of a game's file, whole or not at all.
#pragma once

#include <string_view>

#include "surface/files/result.h"

namespace surface {

// Adds `text` and CR LF at the end of the file with a single write, under an exclusive lock, in
// the encoding the file already has (Windows-1253 for a new, empty or plain-ASCII file, or UTF-8
// there when the code-page bytes would read back as UTF-8). A line that would make a Greek file
// read as UTF-8 is refused. The text goes on from the very end of the file, so a last line that
// lacks its line end is continued, as a sequential append always did. Missing folders and the
// file are created. On any failure the file is left exactly as it was, and a file this call made
// is removed.
Status append_line(std::string_view game_path, std::string_view text_utf8);

}  // namespace surface
