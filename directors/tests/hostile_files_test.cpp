// The directors game against hostile names files: it plays or says what is wrong, and never crashes or hangs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directors/frm_directors.h"
#include "directors/tests/names_fixture.h"
#include "surface/testing/child_process.h"
#include "surface/testing/driver.h"
#include "surface/testing/hostile_files.h"
#include "surface/testing/random_play.h"

namespace directors::testing {
namespace {

using surface::testing::BoxRecord;
using surface::testing::Driver;

// Each test puts a names file on the private drive, clicks New Game through a driver and judges
// what follows. The first two go through one helper, which turns the boxes shown and the state of
// the game into a verdict and then presses all the letters. The last test keeps a single driver
// for four New Games and rewrites the file between them or from inside the box callback, so each
// result depends on the state the previous game left.
std::string button(int k) { return "Command" + std::string(1, static_cast<char>('A' + k)); }

// A game that plays shows its rules first; a refusal is a box of its own.
surface::testing::HostileGame directors_game() {
    surface::testing::HostileGame game{[] { return Driver::of<Frm_Directors>(); }, "Cmd_NewGame",
                                       "c:\\Mydocs\\directors.txt", 1,
                                       [](Driver& driver) { return driver.window<Frm_Directors>().playing(); }, {}};
    for (int k = 0; k < 26; ++k) game.letters.push_back({button(k)});
    return game;
}

class HostileNamesFile : public NamesFileTest {};

TEST_F(HostileNamesFile, EveryCaseIsPlayedOrReported) {
    for (const std::string& failure :
         surface::testing::run_hostile_cases(names_file(), "Agnes Varda", directors_game()))
        ADD_FAILURE() << failure;
}

TEST_F(HostileNamesFile, TwoHundredMegabytesArePlayed) {
    surface::testing::write_repeated(names_file(), "Agnes Varda", 200u << 20);
    const auto game = directors_game();
    EXPECT_EQ(surface::testing::run_in_child([&] { return surface::testing::try_new_game(game, 0.99999994f); },
                                             std::chrono::seconds(300)),
              surface::testing::played);
}

// New Game reads the file before and after its rules box, and each New Game anew: a file that
// shrinks at either moment never gives a name it no longer holds.
TEST_F(HostileNamesFile, FileThatShrinksBetweenGamesOrWhileTheRulesShow) {
    std::vector<std::string> many;
    // The names run from "Dir Aa" to "Dir Dv" (99 / 26 is 3, 99 % 26 is 21), letters and single
    // spaces only, so all can be played.
    for (int i = 0; i < 100; ++i)
        many.push_back(std::string("Dir ") + static_cast<char>('A' + i / 26) + static_cast<char>('a' + i % 26));
    write_names(lines(many));
    Driver driver = Driver::of<Frm_Directors>();
    driver.start();
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Cmd_NewGame"));
    EXPECT_EQ(driver.window<Frm_Directors>().fullName(), many.back());

    write_names(lines(many));
    driver.host().on_box = [this](const BoxRecord&) { write_names(lines({"Solo Name"})); };
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("Cmd_NewGame"));
    EXPECT_EQ(driver.window<Frm_Directors>().fullName(), "Solo Name");
    EXPECT_TRUE(driver.window<Frm_Directors>().playing());

    write_names(lines(many));
    driver.host().on_box = [this](const BoxRecord& box) {
        // Only the rules box empties the file; the refusal that follows leaves it alone.
        if (box.icon != surface::MessageIcon::Stop) write_names("");
    };
    // Drops the boxes of the two earlier games, so the count below covers this click alone.
    driver.host().take_boxes();
    ASSERT_TRUE(driver.click("Cmd_NewGame"));
    auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].text.find("is empty"), std::string::npos) << boxes[1].text;
    EXPECT_FALSE(driver.window<Frm_Directors>().playing());
    for (int k = 0; k < 26; ++k) EXPECT_FALSE(driver.visible(button(k))) << k;

    driver.host().on_box = nullptr;
    // The file is still empty, so this refusal comes before the rules and must leave the window
    // untouched.
    const std::string before = surface::testing::window_state(driver.form());
    ASSERT_TRUE(driver.click("Cmd_NewGame"));
    boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, surface::MessageIcon::Stop);
    EXPECT_EQ(surface::testing::window_state(driver.form()), before);
}

}  // namespace
}  // namespace directors::testing
