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

// The buttons in Greek alphabet order (U is Θ, J is Ξ, C is Ψ, V is Ω), which is also the order
// try_new_game clicks them in.
const std::vector<std::string> keys = {"A", "B", "G", "D", "E", "Z", "H", "U", "I", "K", "L", "M",
                                       "N", "J", "O", "P", "R", "S", "T", "Y", "F", "X", "C", "V"};

// Encodes one word through windows1253_lines, then cuts the two bytes that end the line, so the
// caller gets the bare letters.
std::string greek(const std::string& word) {
    const std::string line = surface::testing::windows1253_lines({word});
    return line.substr(0, line.size() - 2);
}

// New Game, then every letter: a ChildVerdict.
int try_new_game(const std::filesystem::path& folder, float r = 0.5f) {
    Driver driver = driver_in(folder);
    driver.start();
    driver.random().push(r);
    if (!driver.click("Run")) return surface::testing::ended;
    const auto boxes = driver.host().take_boxes();
    // A box passes when it is the single one, has the Stop icon and names the file in quotes. Any
    // other box is unclear, even if a game started behind it.
    if (!boxes.empty()) {
        return boxes.size() == 1 && boxes[0].icon == surface::MessageIcon::Stop &&
                       boxes[0].text.find("\"File.txt\"") != std::string::npos
                   ? surface::testing::reported
                   : surface::testing::unclear_box;
    }
    if (!driver.window<Form1>().gameActive()) return surface::testing::no_game_no_box;
    // Click results are ignored, because the game may finish before the last letter; what counts
    // is whether the program is still running afterwards.
    for (const std::string& key : keys) driver.click(key);
    return driver.ended() ? surface::testing::ended : surface::testing::played;
}

class HostileWordFile : public WordFolderTest {};

TEST_F(HostileWordFile, EveryCaseIsPlayedOrReported) {
    // A lambda cannot capture a member by itself, so the path is copied to a local and the closure
    // carries its own copy.
    const auto folder = m_folder;
    for (const std::string& failure :
         surface::testing::run_hostile_cases(word_file(), greek("θάλασσα"), [folder] { return try_new_game(folder); }))
        ADD_FAILURE() << failure;
}

TEST_F(HostileWordFile, TwoHundredMegabytesArePlayed) {
    surface::testing::write_repeated(word_file(), greek("θάλασσα"), 200u << 20);
    const auto folder = m_folder;
    // 0.99999994f is the largest float below 1, so the draw lands at the far end of the file. The
    // child process turns a crash or a run past 300 seconds into a verdict.
    EXPECT_EQ(surface::testing::run_in_child([folder] { return try_new_game(folder, 0.99999994f); }, std::chrono::seconds(300)),
              surface::testing::played);
}

// The file is read anew at each New Game, so a shorter file never gives a word it no longer holds.
TEST_F(HostileWordFile, FileThatShrinksBetweenGames) {
    const std::vector<std::string> letters = {"α", "β", "γ", "δ", "ε", "ζ", "η", "θ", "ι", "κ"};
    std::vector<std::string> many;
    // The three digits of i choose the middle letters: 472 gives αεθγω and 999, the last, gives
    // ακκκω.
    for (int i = 0; i < 1000; ++i)
        many.push_back("α" + letters[static_cast<size_t>(i / 100)] + letters[static_cast<size_t>(i / 10 % 10)] +
                       letters[static_cast<size_t>(i % 10)] + "ω");
    write_lines(many);
    Driver driver = driver_in(m_folder);
    driver.start();
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Run"));
    EXPECT_EQ(driver.window<Form1>().wantedWord(), "ΑΚΚΚΩ");
    // The same random number must now pick the second of two words; a word count kept from the
    // first game would point far past the end.
    write_lines({"ψψψ", "ωαω"});
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Run"));
    EXPECT_EQ(driver.window<Form1>().wantedWord(), "ΩΑΩ");
    write_bytes("");
    // The snapshot is taken after the file is emptied and before the click, so the refused New
    // Game has to leave the running game as it was.
    const std::string before = surface::testing::window_state(driver.form());
    ASSERT_TRUE(driver.click("Run"));
    const auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("είναι άδειο"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(surface::testing::window_state(driver.form()), before);
    // The earlier game is still playable: A fills the one hidden letter and Ω*Ω becomes ΩΑΩ.
    EXPECT_TRUE(driver.click("A"));
    EXPECT_EQ(driver.caption("Label1"), "ΩΑΩ");
}

}  // namespace
}  // namespace gallix_frames::testing
