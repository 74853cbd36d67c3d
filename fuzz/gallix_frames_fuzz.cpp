// Fuzz target: the framed game played from a fuzzed File.txt by a fuzzed script of clicks and keys.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/game_fuzz.h"
#include "gallix_frames/form1.h"
#include "gallix_frames/words.h"
#include "surface/text/code_page.h"
#include "surface/testing/temp_folder.h"
#include "surface/text/text.h"

namespace {

using fuzz::check;
using gallix_frames::Form1;
using surface::testing::Driver;

// Plays the framed game on fuzzed input and checks the word on show against a mask built
// independently from the letters played. In this game the first and last characters are shown from
// the start, so only the inner ones can be found. check_game() runs through check_state and tells
// three situations apart: no game yet, a finished game, and a running one, where both the mask and
// the wrong guesses are worked out again.
constexpr int tries = 7;
// The buttons' names, in the order of their places in the letter frame.
constexpr const char* letter_names[24] = {"A", "B", "G", "D", "E", "Z", "H", "U", "I", "K", "L", "M",
                                          "N", "J", "O", "P", "R", "S", "T", "Y", "F", "X", "C", "V"};

fuzz::ControlName letter_button(int i) { return {letter_names[i], -1}; }

void check_game(Driver& driver, const fuzz::Game& game) {
    const auto& window = driver.window<Form1>();
    check(window.wrongGuesses() >= 0 && window.wrongGuesses() <= tries, "wrong guesses out of range");
    if (window.wordLength() == 0) return;  // no game yet
    const std::string& word = window.wantedWord();
    check(gallix_frames::can_make_game(word), "the word drawn cannot be played: " + word);
    check(window.wordLength() == surface::text::length(word), "wordLength differs from the word");
    const std::string shown = driver.caption("Label1");
    if (!window.gameActive()) {
        // The count of wrong guesses stays at 7 after a loss, so an ended game shows either the
        // whole word or all tries used up.
        check(shown == word || window.wrongGuesses() == tries, "a game ended neither won nor lost");
        return;
    }

    std::set<std::string> played;
    // The buttons are named in Latin letters, so their captions are collected instead, to be
    // compared with what button_letter() gives for the word's characters.
    for (int i : fuzz::played_letters(driver, game)) played.insert(driver.caption(letter_names[i]));
    const std::u32string characters = surface::utf8::to_u32(word);
    std::string masked;
    std::set<std::string> found;
    for (std::size_t p = 0; p < characters.size(); ++p) {
        const std::string character = surface::utf8::from_char(characters[p]);
        const bool inner = p > 0 && p + 1 < characters.size();
        const std::string letter = surface::utf8::from_char(gallix_frames::button_letter(characters[p]));
        // A letter that stands only at the ends of the word is not found here and so counts as a
        // wrong guess, although it is on show.
        if (inner && played.count(letter)) found.insert(letter);
        masked += !inner || played.count(letter) ? character : "*";
    }
    check(shown == masked, "the word on show is not the word masked by the letters played: " + shown);
    check(shown != word, "every letter found but the game goes on");
    // found is a set and holds only letters also in played, so the difference cannot drop below
    // zero and a repeated letter counts once. With three letters played, one of them standing
    // twice inside the word and the others nowhere, it is 3 - 1 = 2.
    check(window.wrongGuesses() == static_cast<int>(played.size() - found.size()),
          "wrong guesses do not follow the letters played");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const surface::testing::TempFolder folder("fuzz_gallix_frames");

    fuzz::Script script(data, size);
    folder.write("File.txt", script.word_file());

    // The form is given its folder directly, so the current directory is left alone. The folder is
    // static, which lets the lambda use it without capturing it.
    Driver driver([](surface::Host& host, surface::RandomSource& random) {
        return std::make_unique<Form1>(host, random, folder.path());
    });
    fuzz::Game game;
    game.new_game = "Run";
    game.exit = "Command1";
    game.letter_count = 24;
    game.letter = letter_button;
    game.played_disables = true;
    // Hands over the same gameActive() test by which check_game() tells a running game from a
    // finished one.
    game.letters_play = [&] { return driver.window<Form1>().gameActive(); };
    game.check_state = [&] { check_game(driver, game); };
    fuzz::play(driver, script, game);
    return 0;
}
