// The word file "words.txt" of the current directory: which of its first 100 lines can make a game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "surface/files/result.h"

namespace gallix_board {

inline constexpr std::string_view word_file_path = "words.txt";
// Only this many lines at the top of the file are ever drawn from.
inline constexpr int lines_used = 100;
// The slots of the letter picture; a longer word could never be completed.
inline constexpr int slot_count = 10;

// A word the buttons can complete: 1 to 10 characters, every one a Greek letter of any case,
// with or without accents.
bool is_playable(std::string_view line);

struct WordList {
    int lines_read = 0;                // lines looked at, at most lines_used
    std::vector<std::string> playable;  // the playable ones among them, in file order
};

surface::Result<WordList> read_word_file();

}  // namespace gallix_board
