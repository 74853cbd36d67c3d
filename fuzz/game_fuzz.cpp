// The game fuzz targets' shared script reading, failure report and box checks.
#include "fuzz/game_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "surface/text/code_page.h"
#include "surface/text/text.h"

namespace fuzz {

// Splits an input into a word file and a script, and plays the script on a game window. The Script
// methods draw from one cursor, so the meaning of a byte depends on what was read before it. play
// sets up the box watcher, starts the window, then turns an action byte and the bytes it needs
// into a step, followed by the game's own state check. A check that does not hold ends in fail,
// which aborts the process.
Script::Script(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    if (all.empty()) return;
    // A last byte larger than what precedes it is cut down: in 10 bytes, a last byte of 3 gives 6
    // bytes of file and 3 of script, and 200 gives no file and 9 of script.
    const std::size_t script_size = std::min<std::size_t>(static_cast<std::uint8_t>(all.back()), all.size() - 1);
    const std::size_t file_size = all.size() - 1 - script_size;
    // Both parts are views into the caller's data, which must outlive the Script.
    m_word_file = all.substr(0, file_size);
    m_actions = all.substr(file_size, script_size);
}

std::uint8_t Script::next() {
    // A step may need more bytes than are left, so running out in the middle of one gives zeros
    // instead of a read past the end.
    if (done()) return 0;
    return static_cast<std::uint8_t>(m_actions[m_next++]);
}

float Script::next_random() {
    const std::uint8_t byte = next();
    // The largest float below one is where a draw past the last word would show.
    if (byte == 255) return 0.99999994f;
    // Byte 0 gives exactly 0 and 254 about 0.996; 255 would give 1, which is outside the range,
    // and so is handled above.
    return static_cast<float>(byte) / 255.0f;
}

std::string Script::next_text() {
    // The NUL piece carries its length, since a view made from the bare literal would stop at the
    // NUL and be empty.
    static constexpr std::string_view pieces[] = {
        "", " ", "cat", "Word", "CAFÉ", "é", "ΓΆΤΑ", "ΒΆ", "\r\n", "\r", "\n", "\xff", "\xc3", "\xe2\x82",
        "€", "日本", "\xed\xa0\x80", "  x  ", "\t", std::string_view("\0", 1),
    };
    constexpr int piece_count = static_cast<int>(sizeof pieces / sizeof pieces[0]);
    std::string text;
    const int count = next() % 4;
    for (int k = 0; k < count; ++k) {
        const std::uint8_t choice = next();
        // The 200 values below this limit fall evenly on the 20 pieces, ten to each; the rest take
        // one more script byte as it is.
        if (choice < 200) {
            text += pieces[choice % piece_count];
        } else {
            text.push_back(static_cast<char>(next()));
        }
    }
    return text;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "\nINVARIANT BROKEN: %s\n", what.c_str());
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

namespace {

void watch_boxes(surface::testing::Driver& driver, const Game& game) {
    std::vector<ControlName> controls{{game.new_game, -1}};
    if (!game.exit.empty()) controls.emplace_back(game.exit, -1);
    for (int i = 0; i < game.letter_count; ++i) controls.push_back(game.letter(i));
    controls.insert(controls.end(), game.other_controls.begin(), game.other_controls.end());
    // The list is copied into the callback because the local vector is gone by the time play opens
    // boxes; the driver is held by reference and must outlive it.
    driver.host().on_box = [&driver, controls](const surface::testing::BoxRecord& box) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        check(box.text.rfind("Run-time error", 0) != 0, "the runtime reported an error: " + box.text);
        for (const auto& [name, index] : controls) {
            check(!driver.click(name, index), "a click of " + name + " was handled while a box was open: " + box.text);
        }
    };
}

bool played(const surface::Control& button, const Game& game) {
    return game.played_disables ? !button.enabled() : !button.visible();
}

void play_letter(surface::testing::Driver& driver, const Game& game, int letter) {
    const auto [name, index] = game.letter(letter);
    // Whether the button is open, and whether letters play, must be read before the click, since
    // the click can hide the button or end the game.
    const bool open = !played(driver.control(name, index), game);
    const bool plays = game.letters_play();
    check(driver.click(name, index) == open, "a letter click reached a played button or missed an open one");
    check(!plays || played(driver.control(name, index), game), "a letter played stayed open");
}

// Space, Enter, Tab or Shift+Tab; gives the control that had the focus, which Space and Enter press.
const surface::Control* press_key(surface::testing::Driver& driver, std::uint8_t choice) {
    static const surface::Key keys[] = {surface::Key::Space, surface::Key::Enter, surface::Key::Tab,
                                        surface::Key::BackTab};
    // Read before the key goes in, because Tab moves the focus. It may be null, which play allows
    // for.
    const surface::Control* focused = driver.form().focused();
    driver.press({keys[choice % 4]});
    return focused;
}

}  // namespace

void play(surface::testing::Driver& driver, Script& script, const Game& game) {
    // Set before the window starts, so that boxes opened during the start are checked too.
    watch_boxes(driver, game);
    driver.start();
    while (!script.done() && !driver.ended()) {
        const std::uint8_t action = script.next();
        bool may_end = false;
        // Remainders 4 to 7 all go to a letter, so at least half of the action values play
        // letters.
        switch (action % 8) {
        case 0:
            // The number must be queued before the click, because the New Game handler draws it.
            driver.random().push(script.next_random());
            check(driver.click(game.new_game), "New Game did not take the click");
            break;
        case 1:
            // Exit only now and then, so that most scripts play on.
            may_end = action == 1 && !game.exit.empty();
            // Of the 32 byte values with remainder 1, just the value 1 clicks Exit; 9, 17 and the
            // others leave the window alone and go on to the checks.
            if (may_end) driver.click(game.exit);
            break;
        case 2: {
            const surface::Control* pressed = press_key(driver, script.next());
            // With the focus on Exit, Space or Enter clicks it, so the program may end here as
            // well.
            may_end = pressed && !game.exit.empty() && pressed->name() == game.exit;
            break;
        }
        case 3:
            if (game.other_action) {
                game.other_action(script);
                break;
            }
            [[fallthrough]];
        default:
            // The remainder keeps the letter in range and needs a letter_count above zero.
            play_letter(driver, game, script.next() % game.letter_count);
            break;
        }
        check(!driver.ended() || may_end, "the program ended without Exit");
        // The state is not looked at once the program has ended.
        if (!driver.ended()) game.check_state();
    }
}

std::set<int> played_letters(surface::testing::Driver& driver, const Game& game) {
    std::set<int> letters;
    for (int i = 0; i < game.letter_count; ++i) {
        const auto [name, index] = game.letter(i);
        if (played(driver.control(name, index), game)) letters.insert(i);
    }
    return letters;
}

std::vector<char32_t> base_letters_of(std::string_view utf8) {
    std::vector<char32_t> letters;
    for (const char32_t c : surface::utf8::to_u32(utf8)) letters.push_back(surface::text::base_letter(c));
    return letters;
}

}  // namespace fuzz
