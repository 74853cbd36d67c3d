// Long seeded random play of the framed game, with its rules checked after every action.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gallix_frames/form1.h"
#include "gallix_frames/tests/word_folder_fixture.h"
#include "gallix_frames/words.h"
#include "surface/text/code_page.h"
#include "surface/testing/driver.h"
#include "surface/testing/random_game.h"
#include "surface/text/text.h"
#include "surface/files/file_lines.h"

namespace gallix_frames::testing {
namespace {

using surface::testing::ControlRef;
using surface::testing::Driver;
using surface::testing::RandomGame;
using surface::testing::RandomPlayer;
using surface::testing::WordFileVariant;

// The letter buttons by name, and the capital each guesses.
const std::vector<std::string> keys = {"A", "B", "G", "D", "E", "Z", "H", "U", "I", "K", "L", "M",
                                       "N", "J", "O", "P", "R", "S", "T", "Y", "F", "X", "C", "V"};
// Runs parallel to keys: entry i is the capital that button keys[i] guesses, so U at 7 stands for
// Θ and J at 13 for Ξ. The judged flags are read through both lists with one index, so a change of
// order must be made in both.
const std::vector<std::string> capitals = {"Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Η", "Θ", "Ι", "Κ", "Λ", "Μ",
                                           "Ν", "Ξ", "Ο", "Π", "Ρ", "Σ", "Τ", "Υ", "Φ", "Χ", "Ψ", "Ω"};
// The figure's drawing after each number of wrong guesses.
constexpr std::array<size_t, 8> figure_entries = {0, 2, 4, 5, 6, 7, 9, 10};

// The words of each variant as the game shows them, in capitals.
std::vector<WordFileVariant> variants() {
    const std::string sample = surface::testing::file_bytes(GALLIX_SAMPLES "/File.txt");
    WordFileVariant first{sample, {}};
    // Each line of the sample goes in as a word, with no filter, so this expectation holds only
    // while every sample line can make a game.
    for (const std::string& line : surface::FileLines::from_bytes(sample).texts()) first.words.push_back(surface::text::upper(line));
    return {
        first,
        {std::string("άλφα\r\n1β2\r\nab\r\nxyz\r\nαϊα\r\nςσς\r\n"), {"ΆΛΦΑ", "1Β2", "ΑΪΑ", "ΣΣΣ"}},
        {surface::testing::windows1253_lines({"ααααααα", "θάλασσα"}), {"ΑΑΑΑΑΑΑ", "ΘΆΛΑΣΣΑ"}},
        {std::string(""), {}},
        {std::string("ab\r\nxyz\r\n"), {}},
        {std::nullopt, {}},
    };
}

// The test's own model of the game, kept beside the window and compared with it in check(). Until
// the first New Game that gives a word, started stays false and the other fields say nothing.
struct Expected {
    bool started = false;
    std::string word;
    // Indexed as keys. A flag is set for right and wrong letters alike, but only when the click
    // came during an active game.
    std::array<bool, 24> judged{};
};

std::vector<ControlRef> controls() {
    std::vector<ControlRef> controls = {{"Run"}, {"Command1"}};
    for (const std::string& key : keys) controls.push_back({key});
    return controls;
}

// Members are built in the order they are declared, and play takes driver in its initialiser, so
// driver has to stay above it.
class FramesPlay : public WordFolderTest {
protected:
    Driver driver = driver_in(m_folder);
    Form1& window() { return driver.window<Form1>(); }
    Expected expected;
    RandomGame play{"gallix_frames", driver, controls(), "word file", variants(),
                    [this](const std::optional<std::string>& bytes) { replace_file(bytes); }};

    std::string check();
    std::string letter(int i);
};

// Works out the whole window again from the expected word and the judged letters, then compares
// each part. An empty string means that all agreed; otherwise the first difference is named.
std::string FramesPlay::check() {
    const Form1& w = window();
    if (w.wrongGuesses() < 0 || w.wrongGuesses() > 7) return "wrongGuesses out of range";
    // The loop variable must stay a reference, because its address less keys.data() is the index.
    // A button should be enabled exactly when its letter is not judged, so equality here is the
    // failure. Letters never judged stay enabled after the game ends.
    for (const std::string& key : keys)
        if (driver.enabled(key) == (expected.started && expected.judged[static_cast<size_t>(&key - keys.data())]))
            return "letter " + key + " enabled is wrong";
    if (!expected.started) return w.gameActive() || driver.caption("Label1") != "" ? "a game before New Game" : "";
    if (w.wantedWord() != expected.word) return "the word changed during a game";
    const std::u32string letters = surface::utf8::to_u32(expected.word);
    // Counted in characters and not in UTF-8 bytes, where a Greek letter takes two.
    if (w.wordLength() != static_cast<int>(letters.size()) || letters.size() < 3) return "wordLength is wrong";
    // The first and last letters are shown from the start and never need guessing.
    std::string masked = surface::utf8::from_char(letters.front());
    bool complete = true;
    std::array<bool, 24> inner{};
    // Visits the inner letters alone: a three-letter word has just p = 1.
    for (size_t p = 1; p + 1 < letters.size(); ++p) {
        // The accent is dropped for the comparison only; the mask below shows the letter with its
        // accent, as the word has it.
        const char32_t base = surface::text::base_letter(letters[p]);
        bool judged = false;
        for (size_t i = 0; i < capitals.size(); ++i) {
            if (surface::utf8::to_u32(capitals[i])[0] != base) continue;
            // Marks the letters that count as right. In ΆΛΦΑ these are Λ and Φ, so guessing Α is a
            // wrong guess although the word begins and ends with it.
            inner[i] = true;
            judged = expected.judged[i];
        }
        masked += judged ? surface::utf8::from_char(letters[p]) : "*";
        complete = complete && judged;
    }
    masked += surface::utf8::from_char(letters.back());
    int wrong = 0;
    for (size_t i = 0; i < capitals.size(); ++i) wrong += expected.judged[i] && !inner[i];
    if (w.wrongGuesses() != wrong) return "wrongGuesses is not the wrong letters played";
    if (driver.caption("Label1") != masked) return "the word shows \"" + driver.caption("Label1") + "\", expected \"" + masked + "\"";
    const bool lost = wrong == 7;
    // The game must be active exactly when it is neither won nor lost, so equal values are the
    // error.
    if (w.gameActive() == (complete || lost)) return "gameActive does not say whether the game is over";
    std::string info;
    // The cases go from the end of the game to its start. With 3 wrong letters the line promises 4
    // more tries, and with 6 it gives the last-try warning. The opening text stays for as long as
    // no guess is wrong, even after right ones.
    if (complete) info = "ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ";
    else if (lost) info = "Κρίμα... Η λέξη είναι : " + expected.word;
    else if (wrong == 0) info = "Έχετε 7 προσπάθειες. Καλή επιτυχία!";
    else if (wrong < 6) info = "Έχετε ακόμη " + std::to_string(7 - wrong) + " προσπάθειες!";
    else info = "ΕΧΕΤΕ ΜΙΑ ΤΕΛΕΥΤΑΙΑ ΠΡΟΣΠΑΘΕΙΑ!";
    if (driver.caption("Label2") != info) return "the information line says \"" + driver.caption("Label2") + "\"";
    // The index is in range, since wrong has already been found equal to a count checked to be 0
    // to 7. Three wrong guesses, for example, need 5 entries.
    if (driver.form().surface().all_entries().size() != figure_entries[static_cast<size_t>(wrong)])
        return "the figure does not match the wrong guesses";
    return "";
}

// Clicks one letter button, checks that the click was taken or refused rightly, and brings the
// model up to date for the check() that follows.
std::string FramesPlay::letter(int i) {
    RandomPlayer& player = play.player();
    const std::string& key = keys[static_cast<size_t>(i)];
    // Both states are read before the click, because the click itself may disable the button and
    // end the game.
    const bool enabled = driver.enabled(key);
    const bool active = window().gameActive();
    if (player.click({key}) != enabled) return "a letter click was taken by a disabled button or refused by an enabled one";
    if (!enabled) return "";
    // A button still enabled after the end takes its click, but the model does not change, so
    // check() then demands that the game has not changed either.
    if (active) expected.judged[static_cast<size_t>(i)] = true;
    const bool ended = active && !window().gameActive();
    // The one click that ends a game must show exactly one box, and no other letter click may show
    // any.
    if (ended != (player.boxes().size() == 1)) return "a letter showed a box without ending the game, or ended it without one";
    if (ended && player.boxes()[0].title != "Τέλος Παιχνιδιού") return "the end of a game has the wrong box";
    // An end with fewer than 7 wrong guesses is counted as a win.
    if (ended) play.count_end(window().wrongGuesses() != 7);
    return "";
}

TEST_F(FramesPlay, RandomActionsKeepEveryRule) {
    const surface::testing::NewGameRule rule{"Run", "«File.txt»", "a word file without words gave no single box naming it",
                                             [this] { return window().wantedWord(); }, nullptr};
    // The 24 choices are indexes into keys. A new game replaces the whole model, which clears the
    // judged flags with the word; otherwise letters from the game before would still be expected
    // disabled.
    surface::testing::play_and_report(
        play,
        {play.player().choice(
             87, 24, [](int i) { return "letter " + keys[static_cast<size_t>(i)]; },
             [this](int i) { return letter(i); }),
         play.new_game(12, rule, [this](const std::string& word) { expected = Expected{true, word, {}}; })},
        [this] { return check(); });
}

}  // namespace
}  // namespace gallix_frames::testing
