// The word file "File.txt" in the program's folder: which of its lines can make a game, and the draw among them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "surface/kept_lines.h"
#include "surface/page_lines.h"
#include "surface/result.h"
#include "surface/small_file.h"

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

struct WordFileContent {
    std::size_t line_count = 0;
    std::vector<std::string> words;  // the lines that can make a game, in file order, as read
};

surface::Result<WordFileContent> read_word_file(const std::string& path);

// can_make_game for a line's raw bytes in a file of that encoding.
bool bytes_can_make_game(std::string_view raw, surface::Encoding encoding);

// The lines that can make a game, counted in one reading of the file; only the word that is
// drawn is read again.
class GameWords {
public:
    static surface::Result<GameWords> scan(const std::string& path);

    // No line at all.
    bool empty() const;
    std::size_t size() const;
    // Word k (0-based, below size()), as read.
    surface::Result<std::string> word(std::size_t k);

private:
    template <typename Lines>
    explicit GameWords(Lines lines) : m_lines(std::move(lines)) {}
    // A small file's lines are shared with the reading that keeps them while its bytes stay the same.
    std::variant<std::shared_ptr<const surface::SmallFile>, surface::PageLines, surface::KeptLines> m_lines;
};

// The position (0-based) among `count` words that r, 0 <= r < 1, draws: k = nearest(r * count)
// with ties to even, so 0 <= k <= count, and k = 0 gives the last word like k = count does.
std::size_t draw_position(float r, std::size_t count);

}  // namespace gallix_frames
