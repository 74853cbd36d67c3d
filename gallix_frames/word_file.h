// The word file "File.txt" in the program's folder: which of its lines can make a game, and the draw among them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "surface/files/file_lines.h"

namespace gallix_frames {

// The name the game and its messages give the word file.
inline constexpr std::string_view word_file_name = "File.txt";

// The word file inside `folder`, as a path the text-file layer takes.
std::string word_file_path(const std::filesystem::path& folder);

// The plain capital a letter button guesses for a character of the word (ά, Ά and α give Α,
// ς gives Σ), or 0 when no button stands for it.
char32_t button_letter(char32_t character);

// Whether a line, as read, can make a game: once upper-cased it has at least three characters,
// each of them a Windows-1253 character, and every character between the first and the last
// is a Greek letter that some button guesses. The ends are always shown, so they may be anything.
bool can_make_game(std::string_view line);

// can_make_game for a line's raw bytes in a file of that encoding.
bool bytes_can_make_game(std::string_view raw, surface::Encoding encoding);

// The lines of the word file that can make a game, as one reading of it found them.
class GameWords {
public:
    static surface::Result<GameWords> read(const std::string& path);

    // Every line of the file, playable or not.
    std::size_t line_count() const { return m_lines.size(); }
    // The lines that can make a game.
    std::size_t size() const { return m_playable.size(); }
    // Word k (0-based, below size()), as read.
    std::string word(std::size_t k) const { return m_lines.text(m_playable[k]); }
    std::vector<std::string> words() const;

private:
    explicit GameWords(surface::FileLines lines);

    surface::FileLines m_lines;
    std::vector<std::size_t> m_playable;  // the numbers (0-based) of the lines that can make a game
};

// The position (0-based) among `count` words that r, 0 <= r < 1, draws: k = nearest(r * count)
// with ties to even, so 0 <= k <= count, and k = 0 gives the last word like k = count does.
std::size_t draw_position(float r, std::size_t count);

}  // namespace gallix_frames
