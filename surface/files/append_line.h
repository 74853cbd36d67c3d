// Adding a line at the end of a game's file, whole or not at all.
#pragma once

#include <string_view>

#include "surface/files/result.h"

namespace surface {

// What the appended bytes start with: the line itself, or a line end and then the line, as the
// word bank's one line-write of CR LF and the typed text has always done.
enum class LineStart { Text, LineEnd };

// Adds `text` and CR LF at the end of the file with a single write, under an exclusive lock, and
// has the system flush it to the disk before it reports the line added. The text must be one
// line: a CR or LF in it is refused (NotOneLine), so an append never adds more than one line.
//
// The line goes in the encoding the file already has. A UTF-8 file takes any text. A file that
// does not exist, is empty or holds only ASCII says nothing about its encoding: it takes the
// Windows-1253 bytes of any text the code page holds, and UTF-8 for any other (ASCII reads the
// same in both), or where the code-page bytes would pass for UTF-8 and read back as other
// characters. A file that holds Greek code-page bytes refuses a character the code page cannot
// hold (Unencodable, the detail naming it), and a line that would make it read as UTF-8.
//
// The text goes on from the very end of the file, so a last line that lacks its line end is
// continued, as a sequential append always did. Missing folders and the file are created. On
// any failure, the flush included, the file is left exactly as it was, and a file this call made
// is removed.
Status append_line(std::string_view game_path, std::string_view text_utf8, LineStart start = LineStart::Text);

}  // namespace surface
