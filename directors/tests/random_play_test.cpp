// Long seeded random play of the directors game, with its rules checked after every action.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "directors/frm_directors.h"
#include "directors/tests/names_fixture.h"
#include "surface/text/code_page.h"
#include "surface/testing/driver.h"
#include "surface/testing/random_game.h"
#include "surface/text/text.h"
#include "surface/files/file_lines.h"

namespace directors::testing {
namespace {

using surface::EntryKind;
using surface::testing::ControlRef;
using surface::testing::Driver;
using surface::testing::RandomGame;
using surface::testing::RandomPlayer;
using surface::testing::WordFileVariant;

// The strips in the order wrong guesses uncover them.
const std::array<std::string, 5> strips = {"Pic1", "Pic5", "Pic2", "Pic4", "Pic3"};

std::string button(int k) { return "Command" + std::string(1, static_cast<char>('A' + k)); }

std::vector<WordFileVariant> variants() {
    const std::string sample = surface::testing::file_bytes(GALLIX_SAMPLES "/directors.txt");
    WordFileVariant first{sample, surface::FileLines::from_bytes(sample).texts()};
    std::string late;  // the one good name lies below the lines that are read
    for (int i = 0; i < 100; ++i) late += "Jean-Luc Godard\r\n";
    late += "Agnes Varda\r\n";
    // Each variant pairs the file's bytes with the names New Game may draw from it, so "Jean-Luc
    // Godard" is missing from the second list while " Bad Space" keeps its leading space. An empty
    // list means that no game can begin, and nullopt stands for no file at all.
    return {
        first,
        {std::string("Agn\xC3\xA8s Varda\r\nJean-Luc Godard\r\nWong Kar Wai\r\n Bad Space\r\nlars von trier\r\nX\r\n"),
         {"Agn\xC3\xA8s Varda", "Wong Kar Wai", " Bad Space", "lars von trier", "X"}},
        {std::string(""), {}},
        {late, {}},
        {std::nullopt, {}},
    };
}

// The test's own model of the game, kept apart from the window so that check() can compare the
// two. The two arrays differ once a game is over: a button still on show can be pressed and then
// hides, but its letter no longer counts.
struct Expected {
    bool started = false;
    std::string name;
    std::array<bool, 26> judged{};   // letters played while the game was on
    std::array<bool, 26> pressed{};  // buttons pressed since the New Game, so hidden
};

std::vector<ControlRef> controls() {
    std::vector<ControlRef> controls = {{"Cmd_NewGame"}, {"Cmd_Exit"}};
    for (int k = 0; k < 26; ++k) controls.push_back({button(k)});
    return controls;
}

class DirectorsPlay : public NamesFileTest {
protected:
    Driver driver = Driver::of<Frm_Directors>();
    Frm_Directors& window() { return driver.window<Frm_Directors>(); }
    Expected expected;
    // Must stay below driver, which its initializer uses, since members are built in the order
    // they are declared.
    RandomGame play{"directors", driver, controls(), "names file", variants(),
                    [this](const std::optional<std::string>& bytes) { replace_file(bytes); }};

    std::string check();
    std::string letter(int k);
};

// Works out from the expected name and the judged letters what the window should hold and draw,
// and returns the first mismatch as text, or an empty string when the two agree.
std::string DirectorsPlay::check() {
    const Frm_Directors& w = window();
    // Four is the highest count to be seen, because the fifth wrong guess ends the game and sets
    // the counter back to 0.
    if (w.wrongs() < 0 || w.wrongs() > 4) return "wrongs out of range";
    if (w.revealed() < 0 || w.revealed() > w.nameLength()) return "revealed out of range";
    // The end of a game does not hide the remaining letters; only a press does, until the next New
    // Game.
    for (int k = 0; k < 26; ++k)
        if (driver.visible(button(k)) != (expected.started && !expected.pressed[static_cast<size_t>(k)]))
            return button(k) + " shown when it should be hidden, or hidden";
    if (!expected.started) return w.playing() ? "a game before New Game" : "";
    if (w.fullName() != expected.name) return "the name changed during a game";
    // Lengths and slots count characters, not bytes: "Agnès Varda" is 11 characters but 12 bytes
    // in UTF-8.
    const std::u32string characters = surface::utf8::to_u32(expected.name);
    if (w.nameLength() != static_cast<int>(characters.size())) return "nameLength is not the name's length";
    std::array<bool, 26> in_name{};
    int letters = 0, revealed = 0, wrong = 0;
    std::vector<std::pair<double, std::string>> shown;  // slot, character
    for (size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == U' ') continue;
        ++letters;
        // Case and accent are dropped, so both "E" and "è" give 4. The index stays within 0 to 25
        // only because a playable name holds nothing but Latin letters and spaces.
        const int k = static_cast<int>(surface::text::base_letter(characters[i]) - U'A');
        in_name[static_cast<size_t>(k)] = true;
        if (expected.judged[static_cast<size_t>(k)]) {
            ++revealed;
            // Slots are 1.5 apart and the first starts at 0.6. A space takes up a slot too, so the
            // L of "Ang Lee", at index 4, is expected at 6.6.
            shown.emplace_back(1.5 * static_cast<double>(i + 1) - 0.9, surface::utf8::from_char(characters[i]));
        }
    }
    for (int k = 0; k < 26; ++k) wrong += expected.judged[static_cast<size_t>(k)] && !in_name[static_cast<size_t>(k)];
    const bool won = revealed == letters;
    const bool lost = wrong == 5;
    if (w.playing() == (won || lost)) return "playing does not say whether the game is over";
    // Both counters return to 0 when a game ends, so the model's totals are compared only while it
    // runs. A letter that occurs twice adds two to revealed, as E does in "Ang Lee".
    if ((won || lost) ? (w.revealed() != 0 || w.wrongs() != 0) : (w.revealed() != revealed || w.wrongs() != wrong))
        return "revealed " + std::to_string(w.revealed()) + " and wrongs " + std::to_string(w.wrongs()) + " do not match the letters played";
    // Unlike the counters, the strips are not reset at the end, so they follow the model's count:
    // all five show after a loss, and a win leaves those already uncovered.
    for (size_t s = 0; s < strips.size(); ++s)
        if (driver.visible(strips[s]) != (static_cast<int>(s) < wrong)) return strips[s] + " shown or hidden wrongly";
    // A loss writes the whole name over the letters already found. Those letters are therefore
    // expected twice in the same slot, and the spaces, skipped above, are expected as texts as
    // well.
    if (lost) {
        for (size_t i = 0; i < characters.size(); ++i)
            shown.emplace_back(1.5 * static_cast<double>(i + 1) - 0.9, surface::utf8::from_char(characters[i]));
    }
    std::vector<std::pair<double, std::string>> texts;
    int blanks = 0;
    for (const surface::DisplayEntry& e : driver.drawing()) {
        if (e.kind == EntryKind::Text) texts.emplace_back(std::round(e.x1 * 1000) / 1000, e.text);
        if (e.kind == EntryKind::Line) ++blanks;
    }
    // Both sides are rounded to three decimals so that tiny floating-point differences do not
    // break the exact comparison below.
    for (auto& [x, text] : shown) x = std::round(x * 1000) / 1000;
    // Texts are drawn in the order of play while the model lists them by position, so both are
    // sorted before they are compared.
    std::sort(texts.begin(), texts.end());
    std::sort(shown.begin(), shown.end());
    if (blanks != letters) return "the name band has not one blank per letter";
    if (texts != shown) return "the name band does not show the letters found";
    return "";
}

// Presses one letter and updates the model for check(). Visibility and playing are read before the
// click, because the click can change both.
std::string DirectorsPlay::letter(int k) {
    RandomPlayer& player = play.player();
    const bool visible = driver.visible(button(k));
    const bool playing = window().playing();
    // The click must succeed exactly when the button was visible; a refused click leaves the model
    // as it was.
    if (player.click({button(k)}) != visible) return "a letter click was taken by a hidden button or refused by a shown one";
    if (!visible) return "";
    expected.pressed[static_cast<size_t>(k)] = true;
    if (playing) expected.judged[static_cast<size_t>(k)] = true;
    const bool ended = playing && !window().playing();
    // A box is due exactly when this letter ended the game, whether won or lost; its opening word
    // then tells which of the two is counted.
    if (ended != (player.boxes().size() == 1)) return "a letter showed a box without ending the game, or ended it without one";
    if (ended) play.count_end(player.boxes()[0].text.rfind("Congratulations", 0) == 0);
    return "";
}

TEST_F(DirectorsPlay, RandomActionsKeepEveryRule) {
    // A game that begins shows its rules, and only them.
    const surface::testing::NewGameRule rule{
        "Cmd_NewGame", "c:\\Mydocs\\directors.txt", "a names file without names gave no box naming it",
        [this] { return window().fullName(); },
        [](const std::vector<surface::testing::BoxRecord>& boxes) -> std::string {
            if (boxes.size() != 1) return "New Game showed " + std::to_string(boxes.size()) + " boxes";
            if (boxes[0].text.rfind("Try to find", 0) != 0) return "New Game did not show the rules";
            return "";
        }};
    // Mixes letter presses, hidden buttons included, with New Games. A game that begins replaces
    // the whole model, which clears judged and pressed along with the old name; otherwise check()
    // would hold the new game to the letters of the last one.
    surface::testing::play_and_report(
        play,
        {play.player().choice(
             88, 26, [](int k) { return "letter " + button(k); }, [this](int k) { return letter(k); }),
         play.new_game(11, rule, [this](const std::string& name) { expected = Expected{true, name, {}, {}}; })},
        [this] { return check(); });
}

}  // namespace
}  // namespace directors::testing
