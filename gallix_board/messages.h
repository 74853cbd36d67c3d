// The boxes of the board game that say, in Greek, why no game can start from "words.txt" and what to do.
#pragma once

#include <string>

#include "surface/files/file_error.h"

namespace gallix_board::messages {

// A word file that could not be opened or read: what went wrong, where the game looked, what to do.
std::string unreadable_word_file(const surface::FileError& error);

// A word file that was read but holds no line at all.
std::string empty_word_file();

// A word file whose first lines, read as far as the game reads, hold no word it can play.
std::string no_playable_word();

}  // namespace gallix_board::messages
