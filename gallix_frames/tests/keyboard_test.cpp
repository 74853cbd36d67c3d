// The framed game played from the keyboard through the driver: Greek letters in any form, the Latin keys its buttons are named after, and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "gallix_frames/form1.h"
#include "gallix_frames/tests/word_folder_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/key_steps.h"

namespace gallix_frames::testing {
namespace {

using surface::testing::BoxRecord;
using surface::testing::Driver;
using Held = Driver::Held;

class KeyboardTest : public WordFolderTest {
protected:
    // This initializer runs before SetUp, so m_folder has to be ready once the base class is
    // constructed.
    Driver driver = driver_in(m_folder);
    Form1& window() { return driver.window<Form1>(); }
    // The masked word, the wrong guesses and the boxes shown so far.
    std::string state() {
        // A win after two wrong guesses reads as the word, |2 and the box text in brackets. The
        // boxes are read without being taken, so they stay in later states.
        std::string boxes;
        for (const BoxRecord& box : driver.host().boxes()) boxes += " [" + box.text + "]";
        return driver.caption("Label1") + "|" + std::to_string(window().wrongGuesses()) + boxes;
    }
};

TEST_F(KeyboardTest, GreekAndLatinKeysPressTheirButtonsOnlyWhileTheyAreEnabled) {
    // One word makes the draw certain. Its first and last letters are shown from the start,
    // leaving Κ***Σ.
    write_lines({"καλός"});
    driver.start();
    driver.random().push(0.0f);
    ASSERT_TRUE(driver.click("Run"));
    // Each row gives a description, the key, the modifier held, whether a button is pressed, and
    // the state afterwards. The rows share one game, so their order matters: the second Α is
    // refused only because the first disabled its button.
    surface::testing::type_keys(driver, {
        {"small letter", "α", Held::Nothing, true, "ΚΑ**Σ|0"},
        {"its Latin key, the button disabled", "A", Held::Nothing, false, "ΚΑ**Σ|0"},
        {"with Ctrl", "λ", Held::Ctrl, false, "ΚΑ**Σ|0"},
        {"with Alt", "l", Held::Alt, false, "ΚΑ**Σ|0"},
        {"a Latin key with no letter", "w", Held::Nothing, false, "ΚΑ**Σ|0"},
        {"punctuation", ";", Held::Nothing, false, "ΚΑ**Σ|0"},
        {"Latin key of a wrong letter", "u", Held::Nothing, true, "ΚΑ**Σ|1"},
        {"Greek capital of a wrong letter", "Ψ", Held::Nothing, true, "ΚΑ**Σ|2"},
        {"the same letter, its button disabled", "ψ", Held::Nothing, false, "ΚΑ**Σ|2"},
        {"shifted Latin key", "L", Held::Nothing, true, "ΚΑΛ*Σ|2"},
        {"accented capital wins", "Ό", Held::Nothing, true, "ΚΑΛΌΣ|2 [ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ]"},
    }, [this] { return state(); });
    // The accented Ό went through the plain O button and disabled it, while the untried B stays
    // enabled even after the win.
    EXPECT_FALSE(driver.enabled("O"));
    EXPECT_TRUE(driver.enabled("B"));
}

TEST_F(KeyboardTest, AKeyWhileABoxIsOpenDoesNotReachTheGame) {
    write_lines({"καλός"});
    driver.start();
    driver.random().push(0.0f);
    ASSERT_TRUE(driver.click("Run"));
    // These leave ΚΑΛ*Σ, so the ο below wins and opens the box during which β is typed.
    for (const char* key : {"a", "l"}) ASSERT_TRUE(driver.key(key));
    // A fatal failure inside the helper returns only from the helper, so the wrapper is needed to
    // end this test too.
    ASSERT_NO_FATAL_FAILURE(surface::testing::expect_key_stopped_by_box(driver, "β", [&] { return driver.key("ο"); }));
    // Β is not in the word, so a key that got through would have disabled its button and counted
    // one wrong guess.
    EXPECT_TRUE(driver.enabled("B"));
    EXPECT_EQ(window().wrongGuesses(), 0);
}

}  // namespace
}  // namespace gallix_frames::testing
