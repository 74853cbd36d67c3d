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

// Each entry is a string because a Greek letter takes two bytes in UTF-8, and it serves both as
// the name of the button to click and as a piece for building words.
const std::vector<std::string> capitals = {"Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Η", "Θ", "Ι", "Κ", "Λ", "Μ",
                                           "Ν", "Ξ", "Ο", "Π", "Ρ", "Σ", "Τ", "Υ", "Φ", "Χ", "Ψ", "Ω"};

// One line of the file as Windows-1253 bytes, without its line end.
std::string greek(const std::string& word) {
    const std::string line = surface::testing::windows1253_lines({word});
    // The two bytes cut here are the line end that the helper adds after the word.
    return line.substr(0, line.size() - 2);
}

// New Game, then every letter: a ChildVerdict.
int try_new_game(float r = 0.5f) {
    Driver driver = Driver::of<Form1>();
    driver.start();
    driver.random().push(r);
    if (!driver.click("Command2")) return surface::testing::ended;
    const auto boxes = driver.host().take_boxes();
    if (!boxes.empty()) {
        // Only a single Stop box that names the file in quotes counts as a report; a second box or
        // another icon makes it unclear.
        return boxes.size() == 1 && boxes[0].icon == surface::MessageIcon::Stop &&
                       boxes[0].text.find("\"words.txt\"") != std::string::npos
                   ? surface::testing::reported
                   : surface::testing::unclear_box;
    }
    if (!driver.window<Form1>().gameStarted()) return surface::testing::no_game_no_box;
    // Click results are ignored because a win disables the letters before Ω is reached.
    for (const std::string& c : capitals) driver.click(c);
    return driver.ended() ? surface::testing::ended : surface::testing::played;
}

class HostileWordFile : public WordFolderTest {};

TEST_F(HostileWordFile, EveryCaseIsPlayedOrReported) {
    // The lambda is needed because a default argument is lost when a function is passed as a
    // callable.
    for (const std::string& failure : surface::testing::run_hostile_cases(words(), greek("Αθηνα"), [] { return try_new_game(); }))
        ADD_FAILURE() << failure;
}

TEST_F(HostileWordFile, TwoHundredMegabytesArePlayed) {
    surface::testing::write_repeated(words(), greek("Αθηνα"), 200u << 20);
    // 0.99999994f is the largest float below 1, so the draw falls at the far end of the file. The
    // child process has 300 seconds to finish.
    EXPECT_EQ(surface::testing::run_in_child([] { return try_new_game(0.99999994f); }, std::chrono::seconds(300)),
              surface::testing::played);
}

// The file is read anew at each New Game, so a shorter file never gives a word it no longer holds.
TEST_F(HostileWordFile, FileThatShrinksBetweenGames) {
    std::vector<std::string> many;
    // The index is split into two letters, which keeps all 100 words distinct: 24 gives "ΑΒ" and
    // 99 gives "ΔΕ", the last word.
    for (int i = 0; i < 100; ++i) many.push_back(capitals[static_cast<size_t>(i % 24)] + capitals[static_cast<size_t>(i / 24)]);
    write_lines(many);
    Driver driver = Driver::of<Form1>();
    driver.start();
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Command2"));
    EXPECT_EQ(driver.window<Form1>().word(), many.back());
    write_lines({"Ψ", "Ωω"});
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Command2"));
    EXPECT_EQ(driver.window<Form1>().word(), "Ωω");
    write_bytes("");
    // Taken before the failing New Game, to show that an empty file leaves the running game
    // untouched.
    const std::string before = surface::testing::window_state(driver.form());
    ASSERT_TRUE(driver.click("Command2"));
    const auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("είναι άδειο"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(surface::testing::window_state(driver.form()), before);
    // One click wins because "Ωω" holds the same letter in both cases, which also proves the
    // earlier game can still be played.
    EXPECT_TRUE(driver.click("Ω"));
    EXPECT_EQ(driver.caption("Label2"), " Κέρδισες!!! ");
}

}  // namespace
}  // namespace gallix_board::testing
