// The word bank "C:\Words.dat": reading its entries and appending a word the player typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "surface/result.h"

namespace gallix_words {

inline constexpr std::string_view word_bank_path = "C:\\Words.dat";

// The entries of the word bank in file order, each line trimmed of spaces at both ends.
// Blank lines are entries with an empty word.
surface::Result<std::vector<std::string>> read_word_bank();

// Appends CR LF, the text exactly as typed, then CR LF, in one write; on failure the word bank
// is left byte for byte as it was.
surface::Status append_to_word_bank(std::string_view typed);

}  // namespace gallix_words
