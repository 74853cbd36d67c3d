// The boxes of the framed game that say, in Greek, why no new game can start from "File.txt" and what to do.
#pragma once

#include <string>

#include "surface/files/file_error.h"

namespace gallix_frames::messages {

// A word file that could not be opened or read: what went wrong, where it lies, what to do.
std::string unreadable_word_file(const surface::FileError& error);

// A word file at `word_file` (as the game names it) that holds no line at all.
std::string empty_word_file(const std::string& word_file);

// A word file at `word_file` that holds lines, none of which can make a game.
std::string no_playable_word(const std::string& word_file);

}  // namespace gallix_frames::messages
