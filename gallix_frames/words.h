// The word file "File.txt" in the program's folder: which of its lines can make a game, and the word a draw gives.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "surface/files/word_lines.h"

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

// The position (0-based) among `count` words that r, 0 <= r < 1, draws: k = nearest(r * count)
// with ties to even, so 0 <= k <= count, and k = 0 gives the last word like k = count does.
std::size_t draw_position(float r, std::size_t count);

// The words of the word file that can make a game, as one reading of it found them.
class Words {
public:
    // Reads the file anew; a file that cannot be read gives its FileError.
    static surface::Result<Words> read(const std::string& path);

    // Why this reading gives no game; nothing when it holds a word to draw.
    std::optional<surface::NoWord> shortage() const { return m_lines.shortage(); }
    // The word that r, 0 <= r < 1, draws, as read; only for a reading without a shortage.
    std::string draw(float r) const { return word(draw_position(r, size())); }

    // Every line of the file, playable or not.
    std::size_t line_count() const { return m_lines.lines().size(); }
    // The words that can make a game.
    std::size_t size() const { return m_lines.size(); }
    // Word k (0-based, below size()), as read.
    std::string word(std::size_t k) const { return m_lines.text(k); }
    std::vector<std::string> words() const;

private:
    explicit Words(surface::WordLines lines) : m_lines(std::move(lines)) {}

    surface::WordLines m_lines;
};

}  // namespace gallix_frames
