// What the word-bank game tells the player when its word bank cannot be read or written.
#pragma once

#include <string>

#include "surface/files/file_error.h"
#include "surface/files/word_lines.h"

namespace gallix_words {

// What kept a word bank from giving a game or taking a word, and what the player can do about it.
struct WordBankTrouble {
    std::string reason;
    std::string advice;
};

// Why the word bank could not be read, to follow "the word bank C:\Words.dat", and what to do.
WordBankTrouble reading_failure(const surface::FileError& error);

// A word bank that was read but gives no word, and why.
WordBankTrouble wordless_bank(surface::NoWord shortage);

// Why a typed word could not be appended, and what the player can do before adding it again.
WordBankTrouble writing_failure(const surface::FileError& error);

}  // namespace gallix_words
