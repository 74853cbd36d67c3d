// What the game fuzz targets share: the input split into a word file and a script, checks that abort, and box watching.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Every box the game opens is checked while it is open: each of `controls` must refuse a click,
// and no box may be the runtime's report of an error the game did not trap.
void watch_boxes(surface::testing::Driver& driver, std::vector<ControlName> controls);

// Space, Enter, Tab or Shift+Tab, chosen by `choice`. Returns the control that had the focus, so
// the caller knows which button Space or Enter pressed.
const surface::Control* press_key(surface::testing::Driver& driver, std::uint8_t choice);

// The capitals of the buttons that are not visible (or not enabled, with `by_enabled`) among
// `count` controls named by `name_of`, as the game's own record of letters already played.
template <typename NameOf>
std::set<int> played_buttons(surface::testing::Driver& driver, int count, NameOf name_of, bool by_enabled) {
    std::set<int> played;
    for (int i = 0; i < count; ++i) {
        const auto [name, index] = name_of(i);
        const surface::Control& button = driver.control(name, index);
        if (by_enabled ? !button.enabled() : !button.visible()) played.insert(i);
    }
    return played;
}

// The plain capital (text::base_letter) of each character of the text, in order.
std::vector<char32_t> base_letters_of(std::string_view utf8);

}  // namespace fuzz
