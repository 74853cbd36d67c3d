// The directors game played from the keyboard through the driver: A to Z in either case, and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "directors/frm_directors.h"
#include "directors/tests/names_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/key_steps.h"

namespace directors::testing {
namespace {

using surface::testing::Driver;
using Held = Driver::Held;

class KeyboardTest : public NamesFileTest {
protected:
    Driver driver = Driver::of<Frm_Directors>();
    Frm_Directors& window() { return driver.window<Frm_Directors>(); }
    // Letters revealed, wrong guesses, and what the boxes after the rules of the first game said.
    std::string state() {
        std::string boxes;
        for (std::size_t i = 1; i < driver.host().boxes().size(); ++i) boxes += " [" + driver.host().boxes()[i].text + "]";
        return std::to_string(window().revealed()) + "|" + std::to_string(window().wrongs()) + boxes;
    }
};

TEST_F(KeyboardTest, LetterKeysPressTheirButtonsOnlyWhileTheyAreShown) {
    write_names(lines({"Ang Lee"}));
    driver.start();
    // Before the first game the letter buttons are hidden, so their keys do nothing.
    EXPECT_FALSE(driver.key("a"));
    driver.random().push(0.0f);
    ASSERT_TRUE(driver.click("Cmd_NewGame"));
    surface::testing::type_keys(driver, {
        {"small letter", "a", Held::Nothing, true, "1|0"},
        {"capital letter", "E", Held::Nothing, true, "3|0"},
        {"a letter whose button is hidden", "e", Held::Nothing, false, "3|0"},
        {"with Ctrl", "n", Held::Ctrl, false, "3|0"},
        {"with Alt", "n", Held::Alt, false, "3|0"},
        {"a Greek letter", "ν", Held::Nothing, false, "3|0"},
        {"an accented Latin letter", "ñ", Held::Nothing, false, "3|0"},
        {"a digit", "7", Held::Nothing, false, "3|0"},
        {"a wrong letter", "q", Held::Nothing, true, "3|1"},
        {"shifted", "N", Held::Nothing, true, "4|1"},
        {"shifted", "G", Held::Nothing, true, "5|1"},
        {"the last letter wins", "l", Held::Nothing, true, "0|0 [Congratulations.You have won.]"},
    }, [this] { return state(); });
    EXPECT_TRUE(driver.visible("Pic1"));
    EXPECT_FALSE(window().playing());
}

TEST_F(KeyboardTest, AKeyWhileTheRulesAreShownDoesNotReachTheGame) {
    write_names(lines({"Ang Lee"}));
    driver.start();
    driver.random().push(0.0f);
    ASSERT_TRUE(driver.click("Cmd_NewGame"));
    // A second New Game shows the rules while the letters of the first are still on the window.
    driver.random().push(0.0f);
    ASSERT_NO_FATAL_FAILURE(surface::testing::expect_key_stopped_by_box(driver, "q", [&] { return driver.click("Cmd_NewGame"); }));
    EXPECT_TRUE(driver.visible("CommandQ"));
    EXPECT_EQ(window().wrongs(), 0);
}

}  // namespace
}  // namespace directors::testing
