// Fuzz target: the word-bank game played from a fuzzed Words.dat by a fuzzed script of clicks, keys and added words.
#include <cstdint>
#include <string>

#include "fuzz/game_fuzz.h"
#include "gallix_words/form1.h"
#include "surface/code_page.h"
#include "surface/testing/temp_folder.h"
#include "surface/text.h"
#include "surface/text_file.h"

namespace {

using fuzz::check;
using gallix_words::Form1;
using surface::testing::Driver;

constexpr int letter_count = 26;
constexpr int losing_wrongs = 7;

fuzz::ControlName letter_button(int i) { return {"cmdLetter", i}; }

int slot_of(char32_t base) { return base >= U'A' && base <= U'Z' ? static_cast<int>(base - U'A') : -1; }

void check_game(Driver& driver) {
    const auto& window = driver.window<Form1>();
    if (window.TargetWord().empty()) return;  // no game yet
    const auto letters = fuzz::base_letters_of(window.TargetWord());
    std::set<int> in_word;
    for (char32_t c : letters)
        if (slot_of(c) >= 0) in_word.insert(slot_of(c));
    check(window.DistinctLetters() == static_cast<int>(in_word.size()), "DistinctLetters differs from the word");
    int guessed = 0;
    for (int k = 0; k < letter_count; ++k) {
        check(!(window.LetterGuessed(k) && window.LetterToFind(k)), "a letter both to find and guessed");
        if (window.LetterGuessed(k)) ++guessed;
    }
    check(window.FoundLetters() == guessed, "FoundLetters differs from the letters marked guessed");
    check(window.FoundLetters() <= window.DistinctLetters(), "more letters found than the word has");
    if (!window.GameActive()) {
        check(window.FoundLetters() == window.DistinctLetters() || window.WrongGuesses() >= losing_wrongs,
              "a game ended neither won nor lost");
        return;
    }

    const auto played = fuzz::played_buttons(driver, letter_count, letter_button, false);
    int wrongs = 0;
    for (int k = 0; k < letter_count; ++k) {
        const bool hidden = played.count(k) > 0;
        check(window.LetterGuessed(k) == (hidden && in_word.count(k)), "LetterGuessed differs from the letters played");
        check(window.LetterToFind(k) == (!hidden && in_word.count(k)), "LetterToFind differs from the letters left");
        if (hidden && !in_word.count(k)) ++wrongs;
    }
    check(window.WrongGuesses() == wrongs && wrongs < losing_wrongs, "WrongGuesses does not follow the letters played");
    check(window.DistinctLetters() == 0 || window.FoundLetters() < window.DistinctLetters(),
          "every letter found but the game goes on");
    std::string progress;
    const std::u32string characters = surface::utf8::to_u32(window.TargetWord());
    for (std::size_t p = 0; p < characters.size(); ++p) {
        const int slot = slot_of(letters[p]);
        progress += slot >= 0 && played.count(slot) ? surface::utf8::from_char(characters[p]) : " _ ";
    }
    check(driver.caption("lblProgress") == progress, "the progress line is not built from the letters found");
}

// An added word goes at the end and nothing before it moves; a refused one leaves every byte.
void add_word(Driver& driver, const surface::testing::TempFolder& drive, const std::string& typed) {
    const std::string before = drive.read("Words.dat");
    driver.host().take_boxes();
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
    const bool plain = surface::utf8::is_valid(typed) && typed.find_first_of("\r\n") == std::string::npos;
    if (plain) {
        const auto lines = surface::decode_text(after).lines;
        check(!lines.empty() && lines.back() == typed, "the stored word does not read back as typed: " + typed);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const surface::testing::TempFolder drive("fuzz_gallix_words");
    static const surface::testing::ScopedEnvironment drive_c("GALLIX_DRIVE_C", drive.path().string());

    fuzz::Script script(data, size);
    std::filesystem::remove(drive.path() / "Words.dat");
    // An empty input stands for a word bank that is not there at all.
    if (!script.word_file().empty()) drive.write("Words.dat", script.word_file());

    Driver driver = Driver::of<Form1>();
    std::vector<fuzz::ControlName> controls{{"cmdNewGame", -1}, {"cmdAddNewWord", -1}, {"cmdExit", -1}};
    for (int i = 0; i < letter_count; ++i) controls.push_back(letter_button(i));
    fuzz::watch_boxes(driver, controls);
    driver.start();

    while (!script.done() && !driver.ended()) {
        const std::uint8_t action = script.next();
        bool may_end = false;
        switch (action % 8) {
        case 0:
            driver.random().push(script.next_random());
            check(driver.click("cmdNewGame"), "New Game did not take the click");
            break;
        case 1:
            may_end = action == 1;  // Exit only now and then, so most scripts play on
            if (may_end) driver.click("cmdExit");
            break;
        case 2: {
            const surface::Control* pressed = fuzz::press_key(driver, script.next());
            may_end = pressed && pressed->name() == "cmdExit";
            break;
        }
        case 3:
            add_word(driver, drive, script.next_text());
            break;
        default: {
            const int letter = script.next() % letter_count;
            const bool shown = driver.visible("cmdLetter", letter);
            check(driver.click("cmdLetter", letter) == shown, "a letter click reached a hidden button or missed a shown one");
            check(!driver.visible("cmdLetter", letter), "a played letter stayed on the window");
            break;
        }
        }
        check(!driver.ended() || may_end, "the program ended without Exit");
        if (!driver.ended()) check_game(driver);
    }
    return 0;
}
