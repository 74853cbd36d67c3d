// Keeping a word file's playable lines, and the two draws the games make among them.
#include "surface/files/word_lines.h"

#include <algorithm>

#include "surface/text/numbers.h"

namespace surface {

Result<WordLines> WordLines::read(std::string_view game_path, Rule can_make_game, std::size_t most_lines,
                                  Appends appends) {
    auto read = read_lines(game_path, most_lines, appends);
    if (!read) return read.error();
    WordLines words(std::move(read.value()));
    const FileLines& lines = words.m_lines;
    // Numbers are kept, not views, so raw(), text() and line_number() all find a playable line
    // through the same index.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (can_make_game(lines.raw(i), lines.encoding())) words.m_playable.push_back(i);
    return words;
}

std::optional<NoWord> WordLines::shortage() const {
    // Tested first, since a file without lines leaves m_playable empty too.
    if (m_lines.empty()) return NoWord::NoLine;
    if (m_playable.empty()) return NoWord::NothingPlayable;
    return std::nullopt;
}

std::size_t nearest_draw(double product, std::size_t count) {
    const auto k = static_cast<std::size_t>(numbers::to_long(product));
    // With count 4, a product of 2.5 gives k = 2 and place 1, and 0.4 gives k = 0 and place 3. The
    // count must be at least 1, or count - 1 wraps round.
    return k == 0 ? count - 1 : k - 1;
}

std::size_t floor_draw(double product, std::size_t count) {
    const auto k = static_cast<std::size_t>(numbers::int_floor(product));
    // With count 4, a product of 4.0 is held at place 3.
    return std::min(k, count - 1);
}

}  // namespace surface
