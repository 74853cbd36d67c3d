// Fuzz target: the word-bank game played from a fuzzed Words.dat by a fuzzed script of clicks, keys and added words.
#include <cstdint>
#include <string>

#include "fuzz/game_fuzz.h"
#include "gallix_words/form1.h"
#include "surface/text/code_page.h"
#include "surface/testing/temp_folder.h"
#include "surface/text/text.h"
#include "surface/files/file_lines.h"

namespace {

using fuzz::check;
using gallix_words::Form1;
using surface::testing::Driver;

// Plays the word-bank window from fuzzed bytes and compares it after the steps with a model worked
// out from the target word and the letter buttons. An input gives the contents of Words.dat and a
// script; fuzz::play runs the script and calls check_game while the program is still running. The
// script's extra action goes to add_word, which compares the bytes of Words.dat before and after
// the click. The folder and the environment setting last for the whole process, while the window
// and its Game are built anew for each input, so the file has to be reset first.
constexpr int letter_count = 26;
constexpr int losing_wrongs = 7;

fuzz::ControlName letter_button(int i) { return {"cmdLetter", i}; }

// Gives 0 for A up to 25 for Z, so C is 2. Other characters give -1: they do not count as letters
// to find, and the progress line keeps a blank for them.
int slot_of(char32_t base) { return base >= U'A' && base <= U'Z' ? static_cast<int>(base - U'A') : -1; }

void check_game(Driver& driver, const fuzz::Game& game) {
    const auto& window = driver.window<Form1>();
    if (window.TargetWord().empty()) return;  // no game yet
    const auto letters = fuzz::base_letters_of(window.TargetWord());
    std::set<int> in_word;
    for (char32_t c : letters)
        if (slot_of(c) >= 0) in_word.insert(slot_of(c));
    // The set counts a repeated letter once, so "Hello" has four distinct letters: H, E, L and O.
    check(window.DistinctLetters() == static_cast<int>(in_word.size()), "DistinctLetters differs from the word");
    int guessed = 0;
    for (int k = 0; k < letter_count; ++k) {
        check(!(window.LetterGuessed(k) && window.LetterToFind(k)), "a letter both to find and guessed");
        if (window.LetterGuessed(k)) ++guessed;
    }
    check(window.FoundLetters() == guessed, "FoundLetters differs from the letters marked guessed");
    check(window.FoundLetters() <= window.DistinctLetters(), "more letters found than the word has");
    if (!window.GameActive()) {
        // Once a game has ended, its result is checked and the comparison with the buttons below
        // is skipped.
        check(window.FoundLetters() == window.DistinctLetters() || window.WrongGuesses() >= losing_wrongs,
              "a game ended neither won nor lost");
        return;
    }

    // Taken from the buttons and not from the window's own counters, so the two records are
    // checked against each other.
    const auto played = fuzz::played_letters(driver, game);
    int wrongs = 0;
    for (int k = 0; k < letter_count; ++k) {
        const bool hidden = played.count(k) > 0;
        check(window.LetterGuessed(k) == (hidden && in_word.count(k)), "LetterGuessed differs from the letters played");
        check(window.LetterToFind(k) == (!hidden && in_word.count(k)), "LetterToFind differs from the letters left");
        if (hidden && !in_word.count(k)) ++wrongs;
    }
    // Seven wrong letters end a game, so one still running has at most six.
    check(window.WrongGuesses() == wrongs && wrongs < losing_wrongs, "WrongGuesses does not follow the letters played");
    // A word without a letter from A to Z has nothing to find: 0 < 0 is false, so such a game is
    // let off this check.
    check(window.DistinctLetters() == 0 || window.FoundLetters() < window.DistinctLetters(),
          "every letter found but the game goes on");
    std::string progress;
    const std::u32string characters = surface::utf8::to_u32(window.TargetWord());
    // base_letters_of gives one entry for each decoded character, so p is the same position in
    // both sequences.
    for (std::size_t p = 0; p < characters.size(); ++p) {
        const int slot = slot_of(letters[p]);
        // The character is shown as the word spells it, not as its base capital: "Cat" with A
        // played gives " _ a _ ".
        progress += slot >= 0 && played.count(slot) ? surface::utf8::from_char(characters[p]) : " _ ";
    }
    check(driver.caption("lblProgress") == progress, "the progress line is not built from the letters found");
}

// An added word goes at the end and nothing before it moves; a refused one leaves every byte.
void add_word(Driver& driver, const surface::testing::TempFolder& drive, const std::string& typed) {
    const std::string before = drive.read("Words.dat");
    // Boxes left from earlier steps are taken out first, or an old message would pass for a
    // refusal of this word.
    driver.host().take_boxes();
    // The answer has to be waiting before the click, because the click is what opens the input
    // box.
    driver.host().answer_input(typed);
    check(driver.click("cmdAddNewWord"), "Add a new word did not take the click");
    const std::string after = drive.read("Words.dat");
    bool refused = false;
    for (const auto& box : driver.host().take_boxes())
        if (box.kind == surface::testing::BoxRecord::Kind::Message) refused = true;
    if (typed.empty() || refused) {
        check(after == before, "a word that was not stored changed the word bank");
        return;
    }
    check(after.size() > before.size() && after.compare(0, before.size(), before) == 0,
          "storing a word changed what the word bank held");
    check(after.size() >= 2 && after.compare(after.size() - 2, 2, "\r\n") == 0, "a stored word lacks its line end");
    // Text with a line break would come back as several lines, and ill-formed UTF-8 would not come
    // back as the same string, so neither is compared.
    const bool plain = surface::utf8::is_valid(typed) && typed.find_first_of("\r\n") == std::string::npos;
    if (plain) {
        const auto lines = surface::FileLines::from_bytes(after);
        // The last line must be the typed text alone: adding "Word" to a bank that ends in "cat"
        // without a line end must not give "catWord".
        check(!lines.empty() && lines.text(lines.size() - 1) == typed, "the stored word does not read back as typed: " + typed);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const surface::testing::TempFolder drive("fuzz_gallix_words");
    static const surface::testing::ScopedEnvironment drive_c("GALLIX_DRIVE_C", drive.path().string());

    fuzz::Script script(data, size);
    // Words added while playing the previous input would otherwise still be in the bank, and a
    // failure could not be repeated from its input alone.
    std::filesystem::remove(drive.path() / "Words.dat");
    // An empty input stands for a word bank that is not there at all.
    if (!script.word_file().empty()) drive.write("Words.dat", script.word_file());

    Driver driver = Driver::of<Form1>();
    fuzz::Game game;
    game.new_game = "cmdNewGame";
    game.exit = "cmdExit";
    game.letter_count = letter_count;
    // played_disables and letters_play keep their defaults: a played letter's button is hidden,
    // and a click on an open one is expected to play it.
    game.letter = letter_button;
    game.other_action = [&](fuzz::Script& steps) { add_word(driver, drive, steps.next_text()); };
    // Listed so that the box watcher also tries this button while a box is open; -1 is the index
    // used for a control that is not one of a numbered set.
    game.other_controls = {{"cmdAddNewWord", -1}};
    // The callbacks refer to the locals of this function, which is sound because play runs them
    // before it returns.
    game.check_state = [&] { check_game(driver, game); };
    fuzz::play(driver, script, game);
    return 0;
}
