// The word file "words.txt" of the current directory: which of its first 100 lines can make a game, and the draw.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "surface/files/result.h"
#include "surface/files/word_lines.h"

namespace gallix_board {

inline constexpr std::string_view word_file_path = "words.txt";
// Only this many lines at the top of the file are ever drawn from.
inline constexpr int lines_used = 100;
// The slots of the letter picture; a longer word could never be completed.
inline constexpr int slot_count = 10;

// A word the buttons can complete: 1 to 10 characters, every one a Greek letter of any case,
// with or without accents.
bool is_playable(std::string_view word);

// The playable words of one reading of "words.txt". Each new game reads the file anew, so a
// reading held on to keeps its words whatever later happens to the file.
class Words {
public:
    // Reads the file; the error says why it could not be read.
    static surface::Result<Words> read();

    // How many words a game can be drawn from.
    std::size_t size() const { return m_lines.size(); }
    // Why no game can start from this reading; nothing when some word can make one.
    std::optional<surface::NoWord> shortage() const { return m_lines.shortage(); }
    // The word that r, 0 <= r < 1, draws: word floor(r x size()) + 1. Only for a reading without
    // a shortage.
    std::string draw(float r) const;

private:
    explicit Words(surface::WordLines lines) : m_lines(std::move(lines)) {}

    surface::WordLines m_lines;
};

}  // namespace gallix_board
