// What the game fuzz targets share: the input split into a word file and a script, checks that abort, and box watching.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "surface/testing/driver.h"

namespace fuzz {

// The last byte of an input says how many bytes before it are the script; all before the
// script is the word file. So a plain word file is a valid input that plays no more than
// what its own last bytes happen to say.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size);

    std::string_view word_file() const { return m_word_file; }
    // The script's bytes all at once, for targets that take them as data.
    std::string_view script_bytes() const { return m_actions; }
    bool done() const { return m_next >= m_actions.size(); }
    // The next script byte; 0 once the script is used up.
    std::uint8_t next();
    // A number 0 <= r < 1 for the game's draw, with the ends of the range well represented.
    float next_random();
    // Text for an input box: a few pieces from a table of awkward ones and raw bytes.
    std::string next_text();

private:
    std::string_view m_word_file;
    std::string_view m_actions;
    std::size_t m_next = 0;
};

// Prints what broke and aborts, so that libFuzzer keeps the input that did it.
[[noreturn]] void fail(const std::string& what);
inline void check(bool ok, const std::string& what) {
    if (!ok) fail(what);
}

using ControlName = std::pair<std::string, int>;

// What the script can do with a window, and what must hold after each step.
struct Game {
    std::string new_game;
    std::string exit;  // empty for a window without one
    int letter_count = 0;
    std::function<ControlName(int)> letter;
    // A played letter's button is disabled, or else hidden.
    bool played_disables = false;
    // Whether a letter click now plays it; the framed game ignores letters between games.
    std::function<bool()> letters_play = [] { return true; };
    // A further action of the window and the controls it clicks, if it has one.
    std::function<void(Script&)> other_action;
    std::vector<ControlName> other_controls;
    std::function<void()> check_state;
};

// Starts the window and plays the script on it: New Game with a drawn number, letters, keys,
// now and then Exit, and the game's other action. Every box the game opens is checked while
// it is open: no control may take a click, and no box may be the runtime's report of an error
// the game did not trap.
void play(surface::testing::Driver& driver, Script& script, const Game& game);

// The letters whose buttons show them played (hidden, or disabled for `played_disables`).
std::set<int> played_letters(surface::testing::Driver& driver, const Game& game);

// The plain capital (text::base_letter) of each character of the text, in order.
std::vector<char32_t> base_letters_of(std::string_view utf8);

}  // namespace fuzz
