// The board game played from the keyboard through the driver: Greek letters in any form, their Latin keys, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gallix_board/form1.h"
#include "gallix_board/tests/word_folder_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/key_steps.h"

namespace gallix_board::testing {
namespace {

using surface::testing::Driver;
using Held = Driver::Held;

class KeyboardTest : public WordFolderTest {
protected:
    Driver driver = Driver::of<Form1>();
    Form1& window() { return driver.window<Form1>(); }
    // Letters revealed, the gallows stage and the message line.
    std::string state() {
        return std::to_string(window().revealedCount()) + "|" + std::to_string(window().stage()) + "|" +
               driver.caption("Label2");
    }
};

TEST_F(KeyboardTest, GreekAndLatinKeysPressTheirButtonsOnlyWhileTheyAreEnabled) {
    write_lines({"Άρης"});
    driver.start();
    // Before the first game the letters are disabled, so their keys do nothing.
    EXPECT_FALSE(driver.key("α"));
    driver.random().push(0.0f);
    ASSERT_TRUE(driver.click("Command2"));
    surface::testing::type_keys(driver, {
        {"accented small letter", "ά", Held::Nothing, true, "1|1|"},
        {"the same letter again, its button disabled", "α", Held::Nothing, false, "1|1|"},
        {"its Latin key, the button disabled", "a", Held::Nothing, false, "1|1|"},
        {"capital letter", "Ρ", Held::Nothing, true, "2|1|"},
        {"with Ctrl", "η", Held::Ctrl, false, "2|1|"},
        {"with Alt", "h", Held::Alt, false, "2|1|"},
        {"a Latin key with no letter", "q", Held::Nothing, false, "2|1|"},
        {"a digit", "4", Held::Nothing, false, "2|1|"},
        {"a wrong letter by its Latin key", "b", Held::Nothing, true, "2|2|"},
        {"a wrong Greek capital", "Ω", Held::Nothing, true, "2|3|"},
        {"final sigma presses Σ", "ς", Held::Nothing, true, "3|3|"},
        {"shifted Latin key wins", "H", Held::Nothing, true, "4|3| Κέρδισες!!! "},
        {"after the win the letters are disabled", "u", Held::Nothing, false, "4|3| Κέρδισες!!! "},
    }, [this] { return state(); });
}

TEST_F(KeyboardTest, AKeyWhileABoxIsOpenDoesNotReachTheGame) {
    write_lines({"Άρης"});
    driver.start();
    driver.random().push(0.0f);
    ASSERT_TRUE(driver.click("Command2"));
    // New Game without the file reports it while the letters of the game stay enabled.
    std::filesystem::remove(words());
    ASSERT_NO_FATAL_FAILURE(surface::testing::expect_key_stopped_by_box(driver, "β", [&] { return driver.click("Command2"); }));
    ASSERT_EQ(driver.host().boxes().size(), 1u);
    EXPECT_TRUE(driver.enabled("Β"));
    EXPECT_EQ(state(), "0|1|");
}

}  // namespace
}  // namespace gallix_board::testing
