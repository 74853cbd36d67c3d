// The word file "words.txt" of the current directory: which of its first 100 lines can make a game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// The first lines of the file and which of them are playable, as judged at one reading.
struct JudgedLines {
    surface::FirstLines lines;  // as they stand in the file
    static_assert(lines_used <= 256, "a line's number fits in a byte");
    std::array<std::uint8_t, lines_used> kept{};  // which of them are playable
    std::size_t count = 0;
};

// The playable lines among those read, in file order; a word is decoded only when it is asked for.
class PlayableWords {
public:
    bool empty() const { return size() == 0; }
    std::size_t size() const { return m_judged ? m_judged->count : 0; }
    // Word i (0-based, below size()), as read.
    std::string operator[](std::size_t i) const;
    std::vector<std::string> strings() const;

private:
    friend surface::Result<WordList> read_word_file();
    // Shared with the reading that keeps it while the file's first bytes stay the same, and never
    // changed while a list holds it.
    std::shared_ptr<const JudgedLines> m_judged;
};

struct WordList {
    int lines_read = 0;     // lines looked at, at most lines_used
    PlayableWords playable;  // the playable ones among them, in file order
};

surface::Result<WordList> read_word_file();

}  // namespace gallix_board
