// The word bank "C:\Words.dat": reading its entries and appending a word the player typed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "surface/non_blank_lines.h"
#include "surface/result.h"
#include "surface/small_file.h"

namespace gallix_words {

inline constexpr std::string_view word_bank_path = "C:\\Words.dat";

// The entries of the word bank in file order, each line trimmed of spaces at both ends.
// Blank lines are entries with an empty word.
surface::Result<std::vector<std::string>> read_word_bank();

// The words of the word bank (the entries that are not blank), counted in one reading of
// it; only the word that is drawn is read again.
class WordBankWords {
public:
    static surface::Result<WordBankWords> scan();

    bool empty() const;
    std::size_t size() const;
    // Word k (0-based, below size()) as read_word_bank gives it.
    surface::Result<std::string> word(std::size_t k);

private:
    template <typename Lines>
    explicit WordBankWords(Lines lines) : m_lines(std::move(lines)) {}
    // A small word bank's lines are shared with the reading that keeps them while its bytes stay the same.
    std::variant<std::shared_ptr<const surface::SmallFile>, surface::NonBlankLines> m_lines;
};

// Appends CR LF, the text exactly as typed, then CR LF, in one write; on failure the word bank
// is left byte for byte as it was.
surface::Status append_to_word_bank(std::string_view typed);

}  // namespace gallix_words
