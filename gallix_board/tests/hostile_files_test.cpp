// The board game against hostile word files: it plays or says what is wrong, and never crashes or hangs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallix_board/form1.h"
#include "gallix_board/tests/word_folder_fixture.h"
#include "surface/testing/child_process.h"
#include "surface/testing/driver.h"
#include "surface/testing/hostile_files.h"
#include "surface/testing/random_play.h"

namespace gallix_board::testing {
namespace {

using surface::testing::Driver;

// The names serve twice: each is a button's control name, and the shrinking-file test builds its
// words from them.
const std::vector<std::string> capitals = {"Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Η", "Θ", "Ι", "Κ", "Λ", "Μ",
                                           "Ν", "Ξ", "Ο", "Π", "Ρ", "Σ", "Τ", "Υ", "Φ", "Χ", "Ψ", "Ω"};

using surface::testing::windows1253_line;

// A game that plays shows no box.
surface::testing::HostileGame board_game() {
    // The last empty braces leave the letter list empty; the loop below fills it with one entry
    // per button.
    surface::testing::HostileGame game{[] { return Driver::of<Form1>(); }, "Command2", "«words.txt»", 0,
                                       [](Driver& driver) { return driver.window<Form1>().gameStarted(); }, {}};
    for (const std::string& c : capitals) game.letters.push_back({c});
    return game;
}

class HostileWordFile : public WordFolderTest {};

TEST_F(HostileWordFile, EveryCaseIsPlayedOrReported) {
    // Each returned string is one failed case, and ADD_FAILURE does not stop the test, so one run
    // reports them all.
    for (const std::string& failure : surface::testing::run_hostile_cases(words(), windows1253_line("Αθηνα"), board_game()))
        ADD_FAILURE() << failure;
}

TEST_F(HostileWordFile, TwoHundredMegabytesArePlayed) {
    // 200u << 20 is 209,715,200, which still fits in 32 unsigned bits.
    surface::testing::write_repeated(words(), windows1253_line("Αθηνα"), 200u << 20);
    const auto game = board_game();
    // The child process has 300 seconds, so a reader that hangs fails the test instead of stalling
    // the suite. 0.99999994f is the largest float below 1 and so asks for the last word.
    EXPECT_EQ(surface::testing::run_in_child([&] { return surface::testing::try_new_game(game, 0.99999994f); },
                                             std::chrono::seconds(300)),
              surface::testing::played);
}

// The file is read anew at each New Game, so a shorter file never gives a word it no longer holds.
TEST_F(HostileWordFile, FileThatShrinksBetweenGames) {
    std::vector<std::string> many;
    // Gives 100 different two-letter words, as many as the lines a game uses: i = 99 takes indices
    // 3 and 4, "ΔΕ".
    for (int i = 0; i < 100; ++i) many.push_back(capitals[static_cast<size_t>(i % 24)] + capitals[static_cast<size_t>(i / 24)]);
    write_lines(many);
    Driver driver = Driver::of<Form1>();
    driver.start();
    // Queued before the click, because New Game draws its word during the click.
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Command2"));
    EXPECT_EQ(driver.window<Form1>().word(), many.back());
    // With two words the same random number must now give the second; a list kept from the first
    // file would give "ΔΕ" again.
    write_lines({"Ψ", "Ωω"});
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Command2"));
    EXPECT_EQ(driver.window<Form1>().word(), "Ωω");
    write_bytes("");
    // Taken before the failing New Game, so the later comparison proves that the running game was
    // left untouched.
    const std::string before = surface::testing::window_state(driver.form());
    ASSERT_TRUE(driver.click("Command2"));
    const auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("είναι άδειο"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(surface::testing::window_state(driver.form()), before);
    // Both letters of "Ωω" belong to this one button, so a single click wins the game that
    // survived the empty file.
    EXPECT_TRUE(driver.click("Ω"));
    EXPECT_EQ(driver.caption("Label2"), " Κέρδισες!!! ");
}

}  // namespace
}  // namespace gallix_board::testing
