// The word-bank game played from the keyboard through the driver: A to Z in either case, and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/key_steps.h"

namespace gallix_words::testing {
namespace {

using surface::testing::BoxRecord;
using surface::testing::Driver;
using Held = Driver::Held;

// The tests play through one driver and one form per test. Those that need a game write a one-word
// bank and push a random number before clicking New Game, so the word is known to be CAT. state()
// then folds what a key can change into one string for a single comparison.
class KeyboardTest : public WordBankTest {
protected:
    Driver driver = Driver::of<Form1>();
    Form1& window() { return driver.window<Form1>(); }
    // The progress line, the wrong guesses and the boxes shown so far.
    std::string state() {
        std::string boxes;
        for (const BoxRecord& box : driver.host().boxes()) boxes += " [" + box.title + "]";
        return driver.caption("lblProgress") + "|" + std::to_string(window().WrongGuesses()) + boxes;
    }
};

TEST_F(KeyboardTest, LetterKeysPressTheirButtonsOnlyWhileTheyAreShown) {
    write_bank("CAT\r\n");
    driver.start();
    driver.random().push(0.0f);
    ASSERT_TRUE(driver.click("cmdNewGame"));
    // The rows share one game, so their order matters: the second "c" is refused because the first
    // one hid its button, and the refused "t" rows leave T free for the winning row.
    surface::testing::type_keys(driver, {
        {"small letter", "c", Held::Nothing, true, "C _  _ |0"},
        {"capital letter", "A", Held::Nothing, true, "CA _ |0"},
        {"a letter whose button is hidden", "c", Held::Nothing, false, "CA _ |0"},
        {"with Ctrl", "t", Held::Ctrl, false, "CA _ |0"},
        {"with Alt", "T", Held::Alt, false, "CA _ |0"},
        {"a Greek letter", "τ", Held::Nothing, false, "CA _ |0"},
        {"an accented Latin letter", "é", Held::Nothing, false, "CA _ |0"},
        {"a digit", "1", Held::Nothing, false, "CA _ |0"},
        {"a wrong letter", "x", Held::Nothing, true, "CA _ |1"},
        {"the last letter wins", "t", Held::Nothing, true, "CAT|1 [Victory]"},
    }, [this] { return state(); });
    // X was pressed and missed, so its button is gone; B was not pressed, so it stays even after
    // the win.
    EXPECT_FALSE(driver.visible("cmdLetter", 'X' - 'A'));
    EXPECT_TRUE(driver.visible("cmdLetter", 'B' - 'A'));
}

TEST_F(KeyboardTest, AKeyWhileABoxIsOpenDoesNotReachTheGame) {
    write_bank("CAT\r\n");
    driver.start();
    driver.random().push(0.0f);
    ASSERT_TRUE(driver.click("cmdNewGame"));
    ASSERT_TRUE(driver.key("c"));
    ASSERT_TRUE(driver.key("a"));
    // With C and A found, "t" completes CAT and opens the victory box. A "b" that got through
    // would hide button B and count as a wrong guess, which the two checks below would show.
    ASSERT_NO_FATAL_FAILURE(surface::testing::expect_key_stopped_by_box(driver, "b", [&] { return driver.key("t"); }));
    EXPECT_TRUE(driver.visible("cmdLetter", 'B' - 'A'));
    EXPECT_EQ(window().WrongGuesses(), 0);
}

TEST_F(KeyboardTest, BeforeAGameALetterKeyOnlyTakesItsButtonAwayAsAClickDoes) {
    write_bank("CAT\r\n");
    driver.start();
    EXPECT_TRUE(driver.key("Z"));
    EXPECT_FALSE(driver.visible("cmdLetter", 'Z' - 'A'));
    EXPECT_EQ(state(), "|0");
    EXPECT_FALSE(window().GameActive());
}

}  // namespace
}  // namespace gallix_words::testing
