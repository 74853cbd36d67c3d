// The word bank "C:\Words.dat": the words a New Game draws from, the draw, and adding a word.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "surface/files/result.h"
#include "surface/files/word_lines.h"

namespace gallix_words {

inline constexpr std::string_view word_bank_path = "C:\\Words.dat";

// The words of the word bank, as one reading of it found them: every line that is not blank,
// trimmed of spaces at both ends. A blank line would make a game with nothing to guess.
class Words {
public:
    // Reads the word bank anew, every line of it; an add that another program has under way is
    // waited for, so that no torn word is read.
    static surface::Result<Words> read();

    // Why no game can start from this reading; nothing when the bank holds a word.
    std::optional<surface::NoWord> shortage() const { return m_lines.shortage(); }
    std::size_t size() const { return m_lines.size(); }
    // Word k (0-based, below size()).
    std::string word(std::size_t k) const;
    // The word that the random number r, 0 <= r < 1, draws: word floor(r x size()) + 1, every word
    // equally likely. Only for a reading with no shortage.
    std::string draw(double r) const;

private:
    explicit Words(surface::WordLines lines) : m_lines(std::move(lines)) {}

    surface::WordLines m_lines;
};

// Appends CR LF, the text exactly as typed, then CR LF, in one write flushed to the disk; text
// that holds a line end is refused. The word goes in the bank's own encoding: UTF-8 in a UTF-8
// bank, Windows-1253 in any other that the code page can hold it in, and UTF-8 in a bank of
// plain ASCII, or one yet to be made, where it cannot. A bank of Greek code-page bytes refuses a
// word the code page cannot hold. On failure the word bank is left byte for byte as it was.
surface::Status append_to_word_bank(std::string_view typed);

}  // namespace gallix_words
