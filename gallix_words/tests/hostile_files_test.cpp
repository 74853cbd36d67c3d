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

// A game that plays shows no box.
surface::testing::HostileGame words_game() {
    surface::testing::HostileGame game{[] { return Driver::of<Form1>(); }, "cmdNewGame", "C:\\Words.dat", 0,
                                       [](Driver& driver) { return driver.window<Form1>().GameActive(); }, {}};
    for (int k = 0; k < 26; ++k) game.letters.push_back({"cmdLetter", k});
    return game;
}

class HostileBank : public WordBankTest {};

TEST_F(HostileBank, EveryCaseIsPlayedOrReported) {
    for (const std::string& failure : surface::testing::run_hostile_cases(bank(), "TIGER", words_game()))
        ADD_FAILURE() << failure;
}

TEST_F(HostileBank, TwoHundredMegabytesArePlayed) {
    surface::testing::write_repeated(bank(), "WORDBANK", 200u << 20);
    const auto game = words_game();
    EXPECT_EQ(surface::testing::run_in_child([&] { return surface::testing::try_new_game(game, 0.99999994f); },
                                             std::chrono::seconds(300)),
              surface::testing::played);
}

// New Game reads what the bank held when it was opened, not what a runaway program adds meanwhile.
TEST_F(HostileBank, BankAnotherProgramKeepsWritingIsPlayed) {
    surface::testing::EndlessWriter writer(bank(), "TIGER");
    ASSERT_TRUE(writer.running());
    const auto game = words_game();
    EXPECT_EQ(surface::testing::run_in_child([&] { return surface::testing::try_new_game(game); }, std::chrono::seconds(20)),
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
