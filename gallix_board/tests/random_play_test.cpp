// Long seeded random play of the board game, with its rules checked after every action.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gallix_board/form1.h"
#include "gallix_board/tests/word_folder_fixture.h"
#include "surface/text/code_page.h"
#include "surface/testing/driver.h"
#include "surface/testing/random_game.h"
#include "surface/text/text.h"
#include "surface/files/file_lines.h"

namespace gallix_board::testing {
namespace {

using surface::EntryKind;
using surface::testing::ControlRef;
using surface::testing::Driver;
using surface::testing::RandomGame;
using surface::testing::RandomPlayer;
using surface::testing::WordFileVariant;

// A letter's position here is its index everywhere below: in Expected::judged, in letter(i) and in
// the random choice among 24. Reordering is harmless, but the size has to stay 24.
const std::vector<std::string> capitals = {"Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Η", "Θ", "Ι", "Κ", "Λ", "Μ",
                                           "Ν", "Ξ", "Ο", "Π", "Ρ", "Σ", "Τ", "Υ", "Φ", "Χ", "Ψ", "Ω"};

// Pairs the content of a word file with the words a game may draw from it. An empty list means
// that New Game has nothing to play, and nullopt instead of bytes means that there is no file at
// all.
std::vector<WordFileVariant> variants() {
    const std::string sample = surface::testing::file_bytes(GALLIX_SAMPLES "/words.txt");
    WordFileVariant first{sample, surface::FileLines::from_bytes(sample).texts()};
    // The min keeps resize from padding a shorter sample with empty words.
    first.words.resize(std::min<size_t>(first.words.size(), 100));
    std::string late;  // playable words only below the lines that are used
    for (int i = 0; i < 100; ++i) late += "Rome\r\n";
    late += "Ρώμη\r\n";
    return {
        first,
        // UTF-8, with accents, a final sigma, ten letters, and lines that cannot be played around them.
        {std::string("Άρης\r\nΑΑΑ\r\nΚαλημέρα σας\r\nΠαρασκευής\r\nΠαρασκευάζω\r\nω\r\nRoma\r\n"),
         {"Άρης", "ΑΑΑ", "Παρασκευής", "ω"}},
        {surface::testing::windows1253_lines({"Ψ", "Ξύλο"}), {"Ψ", "Ξύλο"}},
        {std::string(""), {}},
        {late, {}},
        {std::nullopt, {}},
    };
}

// The test's own model of the game, kept apart from the form so that check() can compare the two.
// New Game replaces it whole, which also clears the judged letters.
struct Expected {
    bool started = false;
    std::string word;
    // Set for each letter whose click was accepted, right or wrong.
    std::array<bool, 24> judged{};
};

std::vector<ControlRef> controls() {
    std::vector<ControlRef> controls = {{"Command2"}};
    for (const std::string& c : capitals) controls.push_back({c});
    return controls;
}

class BoardPlay : public WordFolderTest {
protected:
    // Declared before play, whose initializer takes the driver: members are built in declaration
    // order and destroyed in reverse.
    Driver driver = Driver::of<Form1>();
    Form1& window() { return driver.window<Form1>(); }
    Expected expected;
    RandomGame play{"gallix_board", driver, controls(), "word file", variants(),
                    [this](const std::optional<std::string>& bytes) { replace_file(bytes); }};

    std::string check();
    std::string letter(int i);
};

// Works out from the word and the judged letters alone what the form must show, and returns the
// first difference, or an empty string when there is none.
std::string BoardPlay::check() {
    const Form1& w = window();
    if (w.stage() < 1 || w.stage() > 7) return "stage out of range";
    if (w.wordLength() < 0 || w.wordLength() > 10) return "wordLength out of range";
    if (w.revealedCount() < 0 || w.revealedCount() > w.wordLength()) return "revealedCount out of range";
    // Before the first game there is no word to compare, so the check ends in this branch.
    if (!expected.started) {
        for (const std::string& c : capitals)
            if (driver.enabled(c)) return "letter " + c + " enabled before the first game";
        return w.gameStarted() ? "a game before New Game" : "";
    }
    if (w.word() != expected.word) return "the word changed during a game";
    // Counted in code points, since a Greek letter takes two bytes in UTF-8: "Ρώμη" is 8 bytes but
    // 4 letters.
    const std::u32string letters = surface::utf8::to_u32(expected.word);
    if (w.wordLength() != static_cast<int>(letters.size())) return "wordLength is not the word's length";
    std::vector<std::pair<double, std::string>> shown;  // what the slots must show: position, character
    int revealed = 0, wrong = 0;
    // Goes by position, so a repeated letter counts each time: "ΑΑΑ" with Α judged gives revealed
    // = 3. The slot keeps the word's own character: "Άρης" with Α judged expects "Ά" at x = 4.
    for (size_t p = 0; p < letters.size(); ++p) {
        const char32_t base = surface::text::base_letter(letters[p]);
        for (size_t i = 0; i < capitals.size(); ++i) {
            if (expected.judged[i] && surface::utf8::to_u32(capitals[i])[0] == base) {
                ++revealed;
                shown.emplace_back(4.0 * static_cast<double>(p + 1), surface::utf8::from_char(letters[p]));
            }
        }
    }
    // A wrong guess is a judged letter that matches no position, so it counts once however long
    // the word is.
    for (size_t i = 0; i < capitals.size(); ++i) {
        if (!expected.judged[i]) continue;
        const char32_t capital = surface::utf8::to_u32(capitals[i])[0];
        bool in = false;
        for (char32_t c : letters) in = in || surface::text::base_letter(c) == capital;
        if (!in) ++wrong;
    }
    if (w.revealedCount() != revealed) return "revealedCount is not the letters found";
    const bool lost = wrong == 7;
    const bool won = !lost && revealed == static_cast<int>(letters.size());
    if (lost) {
        // A loss prints the whole word on top of the letters already found, so those are expected
        // twice: "Άρης" lost with Α found gives 1 + 4 = 5 entries.
        for (size_t p = 0; p < letters.size(); ++p)
            shown.emplace_back(4.0 * static_cast<double>(p + 1), surface::utf8::from_char(letters[p]));
    }
    // Six wrong letters give stage 7; the seventh loses and puts the stage back to 1.
    if (w.stage() != (lost ? 1 : 1 + wrong)) return "stage " + std::to_string(w.stage()) + " after " + std::to_string(wrong) + " wrong";
    const std::string message = lost ? " Έχασες... " : won ? " Κέρδισες!!! " : "";
    if (driver.caption("Label2") != message) return "Label2 says \"" + driver.caption("Label2") + "\"";
    for (size_t i = 0; i < capitals.size(); ++i) {
        const bool enabled = !lost && !won && !expected.judged[i];
        if (driver.enabled(capitals[i]) != enabled) return "letter " + capitals[i] + " enabled is wrong";
    }
    std::vector<std::pair<double, std::string>> texts;
    int blanks = 0;
    for (const surface::DisplayEntry& e : driver.drawing("Picture2")) {
        // Rounded to three decimals so that tiny floating-point differences do not break the exact
        // comparison with 4.0 * (p + 1).
        if (e.kind == EntryKind::Text) texts.emplace_back(std::round(e.x1 * 1000) / 1000, e.text);
        if (e.kind == EntryKind::Line) ++blanks;
    }
    if (blanks != static_cast<int>(letters.size())) return "the slots are not one per letter";
    // Letters are drawn in the order they were guessed, while shown follows the word, so both are
    // sorted. Comparing vectors still notices a letter printed once too often or too few.
    std::sort(texts.begin(), texts.end());
    std::sort(shown.begin(), shown.end());
    if (texts != shown) return "the slots do not show the letters found";
    return "";
}

// Clicks one letter and records it in the model. It returns a problem text or an empty string; the
// state of the window is left for check() to judge.
std::string BoardPlay::letter(int i) {
    RandomPlayer& player = play.player();
    // Both values are read before the click, which can change them.
    const bool enabled = driver.enabled(capitals[static_cast<size_t>(i)]);
    const int stage_before = window().stage();
    if (player.click({capitals[static_cast<size_t>(i)]}) != enabled) return "a letter click was taken by a disabled button or refused by an enabled one";
    // A refused click must change nothing, so the model stays as it is.
    if (!enabled) return "";
    expected.judged[static_cast<size_t>(i)] = true;
    if (!player.boxes().empty()) return "a letter showed a box";
    // Only a loss takes the stage from 7 back to 1; a game won at stage 7 stays there and is
    // recognised by its message.
    if (window().stage() == 1 && stage_before == 7) play.count_end(false);
    else if (driver.caption("Label2") == " Κέρδισες!!! ") play.count_end(true);
    return "";
}

TEST_F(BoardPlay, RandomActionsKeepEveryRule) {
    const surface::testing::NewGameRule rule{"Command2", "«words.txt»",
                                             "a word file without words gave no single box naming it",
                                             [this] { return window().word(); }, nullptr};
    // The 24 has to match the size of capitals, because i indexes both that list and judged. The
    // callback of new_game starts a fresh model from the drawn word.
    surface::testing::play_and_report(
        play,
        {play.player().choice(
             85, 24, [](int i) { return "letter " + capitals[static_cast<size_t>(i)]; },
             [this](int i) { return letter(i); }),
         play.new_game(14, rule, [this](const std::string& word) { expected = Expected{true, word, {}}; })},
        [this] { return check(); });
}

}  // namespace
}  // namespace gallix_board::testing
