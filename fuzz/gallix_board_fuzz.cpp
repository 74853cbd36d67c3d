// Fuzz target: the board game played from a fuzzed words.txt by a fuzzed script of clicks and keys.
#include <cstdint>
#include <string>

#include "fuzz/game_fuzz.h"
#include "gallix_board/form1.h"
#include "gallix_board/words.h"
#include "surface/text/code_page.h"
#include "surface/testing/temp_folder.h"
#include "surface/text/text.h"

namespace {

using fuzz::check;
using gallix_board::Form1;
using surface::testing::Driver;

// Plays the board game on fuzzed input and, through check_state, compares the form with a second
// reckoning of the game. check_game() takes the letters played from the window's buttons and the
// word from the form, then works out the letters found, the wrong guesses and the gallows stage
// from those two alone. The word file has to be written before play starts, inside the folder made
// current for the run.
constexpr int letter_count = 24;
// Both messages are compared with the caption of Label2 to the character, blanks at the ends
// included; while a game goes on, that caption has to be empty.
const std::string won = " Κέρδισες!!! ";
const std::string lost = " Έχασες... ";

// Α to Ω in Windows-1253, where the code page has no capital at 210.
int capital_code(int letter) { return 193 + letter + (letter >= 17 ? 1 : 0); }
// The button is named by the Greek capital itself: letter 16 has code 209, Ρ, and letter 17 skips
// to 211, Σ.
std::string letter_button(int letter) { return surface::text::char_of(capital_code(letter)); }

// Counts only the text entries of a drawing, so anything else drawn in the picture does not
// disturb the comparison with the letters found.
int text_entries(Driver& driver, const char* picture) {
    int count = 0;
    for (const auto& entry : driver.drawing(picture))
        if (entry.kind == surface::EntryKind::Text) ++count;
    return count;
}

void check_game(Driver& driver, const fuzz::Game& game) {
    const auto& window = driver.window<Form1>();
    check(window.stage() >= 1 && window.stage() <= 7, "stage out of range");
    if (!window.gameStarted()) return;
    const std::string& word = window.word();
    check(gallix_board::is_playable(word), "the word drawn cannot be played: " + word);
    check(window.wordLength() == surface::text::length(word), "wordLength differs from the word");
    const std::string outcome = driver.caption("Label2");
    const auto played = fuzz::played_letters(driver, game);
    // Once a game has ended all 24 letters count as played, so the guesses can no longer be worked
    // out from them; only the end state is checked before returning. Each check below names the
    // other outcome first, so it binds one outcome only: a win needs every position found, a loss
    // needs stage 1 again.
    if (outcome == won || outcome == lost) {
        check(played.size() == letter_count, "letters still open after the game ended");
        check(outcome == lost || window.revealedCount() == window.wordLength(), "won with letters unfound");
        check(outcome == won || window.stage() == 1, "a lost game did not set the gallows back");
        return;
    }
    check(outcome.empty(), "unexpected message: " + outcome);

    const auto letters = fuzz::base_letters_of(word);
    int revealed = 0;
    int wrongs = 0;
    for (int i : played) {
        // The button's letter is reduced to its base form so that it can be compared with the base
        // letters of the word.
        const char32_t base = surface::text::base_letter(surface::cp1253::decode(static_cast<std::uint8_t>(capital_code(i))));
        bool found = false;
        for (char32_t c : letters) {
            if (c == base) {
                // Positions are counted, not letters: a letter that stands twice in the word adds
                // 2 here and nothing to wrongs.
                ++revealed;
                found = true;
            }
        }
        if (!found) ++wrongs;
    }
    check(window.revealedCount() == revealed, "revealedCount is not the count of positions of the letters played");
    check(window.revealedCount() < window.wordLength(), "every letter found but the game goes on");
    // A new game stands at stage 1, so two wrong letters mean stage 3.
    check(window.stage() == wrongs + 1, "the gallows stage does not follow the wrong letters");
    check(text_entries(driver, "Picture2") == revealed, "the slots do not show the letters found");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const surface::testing::TempFolder folder("fuzz_gallix_board");
    // Only while the game plays, so that the fuzzer's own relative paths keep working.
    const surface::testing::ScopedCurrentDirectory current(folder.path());

    fuzz::Script script(data, size);
    folder.write("words.txt", script.word_file());

    Driver driver = Driver::of<Form1>();
    fuzz::Game game;
    game.new_game = "Command2";
    game.letter_count = letter_count;
    game.letter = [](int i) { return fuzz::ControlName{letter_button(i), -1}; };
    game.played_disables = true;
    game.check_state = [&] { check_game(driver, game); };
    fuzz::play(driver, script, game);
    return 0;
}
