// The lines of a word file that can make a game by one game's rule, and the draw of one of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "surface/files/file_lines.h"

namespace surface {

// Why a word file that was read gives no game.
enum class NoWord {
    NoLine,          // the file holds no line at all
    NothingPlayable  // it holds lines, but none that the game's rule takes
};

// The lines that can make a game, as one reading of the file found them.
class WordLines {
public:
    // A game's rule: whether a line, as it stands in a file of that encoding, can make a game.
    using Rule = bool (*)(std::string_view raw, Encoding encoding);

    // Reads the file anew through read_lines, with the same `most_lines` and `appends`, and keeps
    // the lines that `can_make_game` takes, in file order.
    static Result<WordLines> read(std::string_view game_path, Rule can_make_game, std::size_t most_lines = every_line,
                                  Appends appends = Appends::None);

    // Every line read, playable or not.
    const FileLines& lines() const { return m_lines; }
    Encoding encoding() const { return m_lines.encoding(); }
    // The lines that can make a game.
    std::size_t size() const { return m_playable.size(); }
    // Playable line k (0-based, below size()) as it stands in the file, and as UTF-8 text.
    std::string_view raw(std::size_t k) const { return m_lines.raw(m_playable[k]); }
    std::string text(std::size_t k) const { return m_lines.text(m_playable[k]); }
    // The number (0-based) in the file of playable line k.
    std::size_t line_number(std::size_t k) const { return m_playable[k]; }
    // Why no game can start from this reading; nothing when some line can make one.
    std::optional<NoWord> shortage() const;

private:
    explicit WordLines(FileLines lines) : m_lines(std::move(lines)) {}

    FileLines m_lines;
    std::vector<std::size_t> m_playable;
};

// The draws of the games, each from a product p = r x count, 0 <= r < 1, of `count` playable
// lines; both give a 0-based place below count. The product's precision is each game's own:
// directors multiplies in single precision, because its draw has always been pinned on the
// runtime's single-precision product, whose rounding decides the draws at the ties; the other
// games multiply in double, which holds their products exactly, so their draws are the formula's.

// p rounded to the nearest integer k, ties to the even one: k = 1 .. count is line k, and the
// k = 0 of p <= 0.5 takes the last line too, so that every line is equally likely.
std::size_t nearest_draw(double product, std::size_t count);

// p floored: line floor(p) + 1, and the last line for a product that reaches count.
std::size_t floor_draw(double product, std::size_t count);

}  // namespace surface
