// The word file "words.txt" of the current directory: which of its first 100 lines can make a game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "surface/first_lines.h"
#include "surface/result.h"
#include "surface/text_file.h"

namespace gallix_board {

inline constexpr std::string_view word_file_path = "words.txt";
// Only this many lines at the top of the file are ever drawn from.
inline constexpr int lines_used = 100;
// The slots of the letter picture; a longer word could never be completed.
inline constexpr int slot_count = 10;

// A word the buttons can complete: 1 to 10 characters, every one a Greek letter of any case,
// with or without accents.
bool is_playable(std::string_view line);

// is_playable for a line's bytes in a file of that encoding. In Windows-1253 one byte is one
// character, so the bytes are judged where they lie, with no decoding.
bool bytes_playable(std::string_view raw, surface::Encoding encoding);

struct WordList;

// The playable lines among those read, in file order; a word is decoded only when it is asked for.
class PlayableWords {
public:
    bool empty() const { return m_count == 0; }
    std::size_t size() const { return m_count; }
    // Word i (0-based, below size()), as read.
    std::string operator[](std::size_t i) const;
    std::vector<std::string> strings() const;

private:
    friend surface::Result<WordList> read_word_file();
    surface::FirstLines m_lines;  // as they stand in the file
    static_assert(lines_used <= 256, "a line's number fits in a byte");
    std::array<std::uint8_t, lines_used> m_kept{};  // which of them are playable
    std::size_t m_count = 0;
};

struct WordList {
    int lines_read = 0;     // lines looked at, at most lines_used
    PlayableWords playable;  // the playable ones among them, in file order
};

surface::Result<WordList> read_word_file();

}  // namespace gallix_board
