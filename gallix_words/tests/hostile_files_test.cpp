// The word-bank game against hostile word banks: it plays or says what is wrong, and never crashes or hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "surface/testing/child_process.h"
#include "surface/testing/driver.h"
#include "surface/testing/hostile_files.h"
#include "surface/testing/random_play.h"

namespace gallix_words::testing {
namespace {

using surface::testing::Driver;

// New Game, then every letter: a ChildVerdict.
int try_new_game(float r = 0.5f) {
    Driver driver = Driver::of<Form1>();
    driver.start();
    driver.random().push(r);
    if (!driver.click("cmdNewGame")) return surface::testing::ended;
    const auto boxes = driver.host().take_boxes();
    if (!boxes.empty()) {
        return boxes.size() == 1 && boxes[0].icon == surface::MessageIcon::Stop &&
                       boxes[0].text.find("C:\\Words.dat") != std::string::npos
                   ? surface::testing::reported
                   : surface::testing::unclear_box;
    }
    if (!driver.window<Form1>().GameActive()) return surface::testing::no_game_no_box;
    for (int k = 0; k < 26; ++k) driver.click("cmdLetter", k);
    return driver.ended() ? surface::testing::ended : surface::testing::played;
}

class HostileBank : public WordBankTest {};

TEST_F(HostileBank, EveryCaseIsPlayedOrReported) {
    for (const std::string& failure : surface::testing::run_hostile_cases(bank(), "TIGER", [] { return try_new_game(); }))
        ADD_FAILURE() << failure;
}

TEST_F(HostileBank, TwoHundredMegabytesArePlayed) {
    surface::testing::write_repeated(bank(), "WORDBANK", 200u << 20);
    EXPECT_EQ(surface::testing::run_in_child([] { return try_new_game(0.99999994f); }, std::chrono::seconds(300)),
              surface::testing::played);
}

// New Game reads what the bank held when it was opened, not what a runaway program adds meanwhile.
TEST_F(HostileBank, BankAnotherProgramKeepsWritingIsPlayed) {
    surface::testing::EndlessWriter writer(bank(), "TIGER");
    ASSERT_TRUE(writer.running());
    EXPECT_EQ(surface::testing::run_in_child([] { return try_new_game(); }, std::chrono::seconds(20)),
              surface::testing::played);
}

// The bank is read anew at each New Game, so a shorter bank never gives a word it no longer holds.
TEST_F(HostileBank, BankThatShrinksBetweenGames) {
    std::string many;
    for (int i = 0; i < 1000; ++i) many += "WORD" + std::to_string(i) + "\r\n";
    write_bank(many);
    Driver driver = Driver::of<Form1>();
    driver.start();
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("cmdNewGame"));
    EXPECT_EQ(driver.window<Form1>().TargetWord(), "WORD999");
    write_bank("CAT\r\nDOG");
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("cmdNewGame"));
    EXPECT_EQ(driver.window<Form1>().TargetWord(), "DOG");
    driver.click("cmdLetter", 'D' - 'A');
    write_bank("");
    const std::string before = surface::testing::window_state(driver.form());
    ASSERT_TRUE(driver.click("cmdNewGame"));
    const auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("is empty"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(surface::testing::window_state(driver.form()), before);
    EXPECT_TRUE(driver.click("cmdLetter", 'O' - 'A'));
    EXPECT_EQ(driver.caption("lblProgress"), "DO _ ");
}

}  // namespace
}  // namespace gallix_words::testing
