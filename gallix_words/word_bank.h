// The word bank "C:\Words.dat": reading its entries and appending a word the player typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "surface/files/file_lines.h"

namespace gallix_words {

inline constexpr std::string_view word_bank_path = "C:\\Words.dat";

// The entries of the word bank in file order, each line trimmed of spaces at both ends.
// Blank lines are entries with an empty word.
surface::Result<std::vector<std::string>> read_word_bank();

// The words of the word bank (the entries that are not blank), as one reading of it found them.
class BankWords {
public:
    static surface::Result<BankWords> read();

    // No line at all.
    bool empty() const { return m_lines.empty(); }
    std::size_t size() const { return m_words.size(); }
    // Word k (0-based, below size()) as read_word_bank gives it.
    std::string word(std::size_t k) const;

private:
    explicit BankWords(surface::FileLines lines);

    surface::FileLines m_lines;
    std::vector<std::size_t> m_words;  // the numbers (0-based) of the lines that are not blank
};

// Appends CR LF, the text exactly as typed, then CR LF, in one write flushed to the disk; text
// that holds a line end is refused. The word goes in the bank's own encoding: UTF-8 in a UTF-8
// bank, Windows-1253 in any other that the code page can hold it in, and UTF-8 in a bank of
// plain ASCII, or one yet to be made, where it cannot. A bank of Greek code-page bytes refuses a
// word the code page cannot hold. On failure the word bank is left byte for byte as it was.
surface::Status append_to_word_bank(std::string_view typed);

}  // namespace gallix_words
