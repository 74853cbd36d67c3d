// The framed game against hostile word files: it plays or says what is wrong, and never crashes or hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gallix_frames/form1.h"
#include "gallix_frames/tests/word_folder_fixture.h"
#include "surface/testing/child_process.h"
#include "surface/testing/driver.h"
#include "surface/testing/hostile_files.h"
#include "surface/testing/random_play.h"

namespace gallix_frames::testing {
namespace {

using surface::testing::Driver;

// Button names in the order of the Greek alphabet, on the Latin keys of a Greek keyboard, so U
// stands for θ, J for ξ, C for ψ and V for ω. Q and W carry no letter and are left out.
const std::vector<std::string> keys = {"A", "B", "G", "D", "E", "Z", "H", "U", "I", "K", "L", "M",
                                       "N", "J", "O", "P", "R", "S", "T", "Y", "F", "X", "C", "V"};

using surface::testing::windows1253_line;

// A game that plays shows no box; its window reads the test's own folder.
surface::testing::HostileGame frames_game(const std::filesystem::path& folder) {
    // The folder is captured by value, because the starter is called after this function has
    // returned and its reference parameter is gone.
    surface::testing::HostileGame game{[folder] { return driver_in(folder); }, "Run", "«File.txt»", 0,
                                       [](Driver& driver) { return driver.window<Form1>().gameActive(); }, {}};
    for (const std::string& key : keys) game.letters.push_back({key});
    return game;
}

class HostileWordFile : public WordFolderTest {};

TEST_F(HostileWordFile, EveryCaseIsPlayedOrReported) {
    // Failures come back as text and are added without stopping, so one bad case does not hide the
    // rest.
    for (const std::string& failure :
         surface::testing::run_hostile_cases(word_file(), windows1253_line("θάλασσα"), frames_game(m_folder)))
        ADD_FAILURE() << failure;
}

TEST_F(HostileWordFile, TwoHundredMegabytesArePlayed) {
    // 200u << 20 is 209,715,200, which still fits a 32-bit unsigned.
    surface::testing::write_repeated(word_file(), windows1253_line("θάλασσα"), 200u << 20);
    const auto game = frames_game(m_folder);
    // The game runs in a child process with a limit of 300 seconds, so a crash or a hang fails
    // this test instead of ending the whole run. The draw is the largest float below 1, which
    // picks the last word.
    EXPECT_EQ(surface::testing::run_in_child([&] { return surface::testing::try_new_game(game, 0.99999994f); },
                                             std::chrono::seconds(300)),
              surface::testing::played);
}

// The file is read anew at each New Game, so a shorter file never gives a word it no longer holds.
TEST_F(HostileWordFile, FileThatShrinksBetweenGames) {
    const std::vector<std::string> letters = {"α", "β", "γ", "δ", "ε", "ζ", "η", "θ", "ι", "κ"};
    std::vector<std::string> many;
    // The digits of i choose the three middle letters: 0 gives αααω with one more α, and 999 gives
    // ακκκω, the last line and the word expected below.
    for (int i = 0; i < 1000; ++i)
        many.push_back("α" + letters[static_cast<size_t>(i / 100)] + letters[static_cast<size_t>(i / 10 % 10)] +
                       letters[static_cast<size_t>(i % 10)] + "ω");
    write_lines(many);
    Driver driver = driver_in(m_folder);
    driver.start();
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Run"));
    EXPECT_EQ(driver.window<Form1>().wantedWord(), "ΑΚΚΚΩ");
    write_lines({"ψψψ", "ωαω"});
    // With two words left the same draw must give the second; an index kept from the first list
    // would be far past the end.
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Run"));
    EXPECT_EQ(driver.window<Form1>().wantedWord(), "ΩΑΩ");
    write_bytes("");
    // Taken before the failed New Game, to show that the refusal leaves the running game as it
    // was.
    const std::string before = surface::testing::window_state(driver.form());
    ASSERT_TRUE(driver.click("Run"));
    const auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("είναι άδειο"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(surface::testing::window_state(driver.form()), before);
    // The old game must still accept a guess: Α fills the middle of Ω*Ω.
    EXPECT_TRUE(driver.click("A"));
    EXPECT_EQ(driver.caption("Label1"), "ΩΑΩ");
}

}  // namespace
}  // namespace gallix_frames::testing
