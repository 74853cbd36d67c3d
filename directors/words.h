// The names file "c:\Mydocs\directors.txt": which of its first lines are names the game can play, and the name a draw gives.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "surface/files/result.h"
#include "surface/files/word_lines.h"

namespace directors {

inline constexpr std::string_view names_file_path = "c:\\Mydocs\\directors.txt";

// The table of names holds slots 1 to 100, so at most that many lines are names.
inline constexpr int max_names = 100;

// Whether a name can be completed with the 26 letter buttons: words of letters whose plain
// form is A to Z (any case, any accents), separated by single spaces, with or without blanks
// at either end.
bool playable(std::string_view name);

// The place (0-based) among `count` playable names that r, 0 <= r < 1, draws: k = nearest(r x
// count) with ties to even, the product taken in single precision; k = 0 gives the last name.
std::size_t draw_position(float r, std::size_t count);

// The first `max_names` lines of the names file as one reading found them, and which of them
// can be played. Each New Game reads the file anew, so a name dropped from it is never drawn again.
class Names {
public:
    // Reads the file; the error says why it could not be read.
    static surface::Result<Names> read();

    // Why no game can start from this reading; nothing when some name can be played.
    std::optional<surface::NoWord> shortage() const { return m_words.shortage(); }
    // The name that r, 0 <= r < 1, draws among the playable ones. Only for a reading without a
    // shortage.
    std::string draw(float r) const;
    // Line `number` (1-based) as text, and empty past the last line read.
    std::string_view line(std::size_t number) const;

private:
    explicit Names(surface::WordLines words) : m_words(std::move(words)), m_texts(m_words.lines().texts()) {}

    surface::WordLines m_words;
    std::vector<std::string> m_texts;  // every line read, as text, in file order
};

}  // namespace directors
