// Fuzz target: the directors game played from a fuzzed names file by a fuzzed script of clicks and keys.
#include <cstdint>
#include <string>

#include "directors/frm_directors.h"
#include "directors/words.h"
#include "fuzz/game_fuzz.h"
#include "surface/testing/temp_folder.h"
#include "surface/text/text.h"

namespace {

using directors::Frm_Directors;
using fuzz::check;
using surface::testing::Driver;

constexpr const char* penalty_order[] = {"Pic1", "Pic5", "Pic2", "Pic4", "Pic3"};

std::string letter_button(int i) { return std::string("Command") + static_cast<char>('A' + i); }

// While a game runs, the hidden letter buttons are the letters played, and every counter
// follows from them and the name.
void check_game(Driver& driver, const fuzz::Game& game) {
    const auto& window = driver.window<Frm_Directors>();
    // A lost game sets the count back to 0, so the fifth wrong guess is never seen here.
    check(window.wrongs() >= 0 && window.wrongs() < 5, "wrong guesses out of range");
    if (!window.playing()) return;
    const std::string& name = window.fullName();
    check(directors::playable(name), "the name drawn cannot be played: " + name);
    check(window.nameLength() == surface::text::length(name), "nameLength differs from the name");

    const auto played = fuzz::played_letters(driver, game);
    const auto letters = fuzz::base_letters_of(name);
    int revealed = 0;
    int wrongs = 0;
    for (int i : played) {
        bool found = false;
        for (char32_t c : letters) {
            if (c == U'A' + static_cast<char32_t>(i)) {
                ++revealed;
                found = true;
            }
        }
        if (!found) ++wrongs;
    }
    check(window.revealed() == revealed, "revealed is not the count of positions of the letters played");
    check(window.wrongs() == wrongs, "wrongs is not the count of letters played that the name lacks");
    for (int k = 0; k < 5; ++k) {
        check(driver.visible(penalty_order[k]) == (k < wrongs), std::string("strip ") + penalty_order[k]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const surface::testing::TempFolder drive("fuzz_directors");
    static const surface::testing::ScopedEnvironment drive_c("GALLIX_DRIVE_C", drive.path().string());

    fuzz::Script script(data, size);
    drive.write("Mydocs/directors.txt", script.word_file());

    Driver driver = Driver::of<Frm_Directors>();
    fuzz::Game game;
    game.new_game = "Cmd_NewGame";
    game.exit = "Cmd_Exit";
    game.letter_count = 26;
    game.letter = [](int i) { return fuzz::ControlName{letter_button(i), -1}; };
    game.check_state = [&] { check_game(driver, game); };
    fuzz::play(driver, script, game);
    return 0;
}
