// The directors game played through the driver: the window, the draw, blanks, reveals, strips and the end boxes.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "directors/frm_directors.h"
#include "directors/words.h"
#include "directors/tests/names_fixture.h"
#include "surface/files/paths.h"
#include "surface/testing/child_process.h"
#include "surface/testing/driver.h"

namespace directors::testing {
namespace {

using surface::Bounds;
using surface::DisplayEntry;
using surface::EntryKind;
using surface::testing::BoxRecord;
using surface::testing::Driver;

// These three texts must equal those in frm_directors.cpp to the character, missing spaces
// included. The box callbacks below recognise a box by them, and a mismatch would make a callback
// return without checking.
const std::string rules = "Try to find the full name of a director.If you do 5 mistakes,you'll lose the game.";
const std::string won = "Congratulations.You have won.";
const std::string lost = "Sorry,you didn't find it.Try Again Later";
// In order of name, not of uncovering; the list only serves to ask which strips are visible.
const std::vector<std::string> strips = {"Pic1", "Pic2", "Pic3", "Pic4", "Pic5"};
// The float just under 1, the top of the range a draw can give. Times 4 it still rounds to 4, so
// it stands for the last playable name.
constexpr float largest_below_one = 0.99999994f;

// Plays the real form through a driver that clicks controls by name and records boxes and drawing.
// A test writes the names file, starts a game with a chosen random number, plays letters, and then
// compares the window's state, the drawing and the boxes. The box record gathers across clicks
// until take_boxes() empties it, so tests often call that just to drop the rules box.
class GameTest : public NamesFileTest {
protected:
    Driver driver = Driver::of<Frm_Directors>();
    Frm_Directors& window() { return driver.window<Frm_Directors>(); }

    void SetUp() override {
        // An override replaces the base version, so the fixture's own set-up has to be called
        // here; it comes before the window starts.
        NamesFileTest::SetUp();
        driver.start();
    }
    // New Game with the given random number; the boxes it shows stay in the host's record.
    void new_game(float r) {
        // The number must be queued before the click, because the draw happens inside it. A New
        // Game that stops at the names file draws nothing and leaves its number unused.
        driver.random().push(r);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(driver.click("Cmd_NewGame"));
    }
    // Takes capitals, as in the button names. A button goes after its click, so a letter should
    // stand only once in the letters of one game.
    void play(const std::string& letters) {
        for (char c : letters) EXPECT_TRUE(driver.click(std::string("Command") + c)) << c;
    }
    // Gives a set, so comparisons do not depend on the order in which strips were uncovered.
    std::set<std::string> shown_strips() {
        std::set<std::string> shown;
        for (const std::string& strip : strips)
            if (driver.visible(strip)) shown.insert(strip);
        return shown;
    }
    // Keeps the order of drawing, which lets tests match the k-th entry with the k-th expected
    // position.
    std::vector<DisplayEntry> entries(EntryKind kind) {
        std::vector<DisplayEntry> found;
        for (const DisplayEntry& entry : driver.drawing())
            if (entry.kind == kind) found.push_back(entry);
        return found;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> found;
        for (const DisplayEntry& entry : entries(EntryKind::Text)) found.push_back(entry.text);
        return found;
    }
    // Joins title and text so that one comparison covers both, as in "Directors:
    // Congratulations.You have won."
    std::vector<std::string> titles_and_texts(const std::vector<BoxRecord>& boxes) {
        std::vector<std::string> found;
        for (const BoxRecord& box : boxes) found.push_back(box.title + ": " + box.text);
        return found;
    }
};

// A distinct playable name for each slot: "Dir Ab", "Dir Ac", ...
std::string name_for(int slot) {
    // Slot 1 gives "Dir Ab", slot 26 "Dir Ba" and slot 100 "Dir Dw" (100 / 26 = 3, remainder 22).
    // The names stay distinct and made of letters up to slot 675; after that the capital would run
    // past Z.
    return std::string("Dir ") + static_cast<char>('A' + slot / 26) + static_cast<char>('a' + slot % 26);
}
std::vector<std::string> numbered_names(int count) {
    std::vector<std::string> names;
    // Counts from 1, so that name_for(k) stands on line k and lands in slot k of the table.
    for (int slot = 1; slot <= count; ++slot) names.push_back(name_for(slot));
    return names;
}

// Looks at the window before any New Game, when the strips and letter buttons exist but are
// hidden.
TEST_F(GameTest, WindowAsDesigned) {
    auto& form = driver.form();
    EXPECT_EQ(form.caption(), "Directors");
    EXPECT_EQ(form.client_width(), 12255);
    EXPECT_EQ(form.client_height(), 10170);
    EXPECT_EQ(form.back_colour(), 0x80000013u);
    // Leaving out the two title buttons does not take away resizing.
    EXPECT_TRUE(form.sizable());
    EXPECT_FALSE(form.min_button());
    EXPECT_FALSE(form.max_button());
    EXPECT_EQ(form.surface().font(), surface::make_font("MS Sans Serif", 13.5, true));

    struct Case {
        const char* name;
        Bounds bounds;
        bool visible;
        int tab_index;
    };
    const Case cases[] = {
        {"Label1", {0, 0, 6495, 975}, true, 26},          {"Cmd_NewGame", {6600, 0, 1575, 495}, true, 33},
        {"Cmd_Exit", {6600, 600, 1575, 495}, true, 34},    {"Picture1", {8160, -360, 4095, 4455}, true, 27},
        {"Pic1", {0, 4080, 2295, 6135}, false, 28},        {"Pic2", {2280, 4080, 2295, 6135}, false, 29},
        {"Pic3", {4320, 4080, 2895, 6135}, false, 30},     {"Pic4", {7200, 4080, 2535, 6135}, false, 31},
        {"Pic5", {9720, 4080, 2535, 6135}, false, 32},     {"CommandA", {1680, 2640, 495, 375}, false, 0},
        {"CommandF", {4080, 2640, 495, 375}, false, 5},    {"CommandG", {1440, 3000, 495, 375}, false, 6},
        {"CommandI", {2400, 3000, 495, 375}, false, 10},   {"CommandJ", {2880, 3000, 495, 375}, false, 8},
        {"CommandM", {4320, 3000, 495, 375}, false, 12},   {"CommandN", {1440, 3360, 495, 375}, false, 13},
        {"CommandT", {4320, 3360, 495, 375}, false, 19},   {"CommandU", {1680, 3720, 495, 375}, false, 20},
        {"CommandZ", {4080, 3720, 495, 375}, false, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& control = driver.control(c.name);
        EXPECT_EQ(control.bounds(), c.bounds);
        EXPECT_EQ(control.visible(), c.visible);
        EXPECT_EQ(control.tab_index(), c.tab_index);
    }
    EXPECT_EQ(driver.caption("Label1"), "Directors");
    EXPECT_EQ(driver.control("Label1").font(), surface::make_font("MS Sans Serif", 36, true, true));
    EXPECT_EQ(driver.caption("CommandQ"), "Q");
    EXPECT_EQ(driver.control("CommandQ").font(), surface::make_font("MS Sans Serif", 8.25, true));
    auto& line1 = driver.form().control_as<surface::LineShape>("Line1");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<double>{line1.x1(), line1.y1(), line1.x2(), line1.y2()}),
              (std::vector<double>{0, 1320, 8160, 1320}));

    // Every picture is stored with the window at its designed pixel size.
    const std::pair<const char*, std::pair<int, int>> pictures[] = {
        {"Picture1", {273, 301}}, {"Pic1", {153, 407}}, {"Pic2", {154, 409}},
        {"Pic3", {195, 408}},     {"Pic4", {173, 408}}, {"Pic5", {172, 409}},
    };
    for (const auto& [name, size] : pictures) {
        SCOPED_TRACE(name);
        const auto& picture = driver.form().control_as<surface::PictureBox>(name).picture();
        // A loose lower bound: it shows that real picture data is linked in without tying the test
        // to the exact size of a file.
        EXPECT_GT(picture.size, 1000u);
        EXPECT_EQ(std::make_pair(picture.width_px, picture.height_px), size);
        EXPECT_EQ(driver.form().control_as<surface::PictureBox>(name).border_style(), surface::BorderStyle::None);
    }
    // The lines Line1 and Line2 are controls and do not count as drawing; the blanks come only
    // with a New Game.
    EXPECT_TRUE(driver.drawing().empty());
}

// The draw is even because the last name collects both ends of the range. With 4 names it takes r
// up to 0.125 and from 0.875 on, together a quarter, and each other name has a quarter of its own
// around k / 4.
TEST_F(GameTest, DrawIsEvenOverTheNamesRead) {
    struct Case {
        const char* name;
        std::vector<std::string> file;
        float r;
        std::string drawn;
    };
    const std::vector<std::string> hundred = numbered_names(100);
    const std::vector<std::string> four = numbered_names(4);
    // Two of these can be played, "Ana Nan" and "Agnes Varda"; the others fail for being blank,
    // for the hyphen or for the digit. So n is 2, and r = 0.5 gives k = 1, the first playable name
    // and not the first line.
    const std::vector<std::string> mixed = {"", "Jean-Luc Godard", "Ana Nan", "R2 Dtwo", "Agnes Varda", "  "};
    // Halves show the ties: 100 x 0.125 = 12.5 goes to 12 and 100 x 0.375 = 37.5 to 38, while 4 x
    // 0.625 = 2.5 goes to 2 and 4 x 0.125 = 0.5 to 0, hence to name 4.
    const Case cases[] = {
        // k = nearest(r x n), ties to the even one, over the n names that can be played; k = 0,
        // which would be the empty slot 0, draws the last name instead.
        {"100 names, r = 0", hundred, 0.0f, name_for(100)},
        {"100 names, r = 0.004", hundred, 0.004f, name_for(100)},
        {"100 names, r = 0.006", hundred, 0.006f, name_for(1)},
        {"100 names, r = 0.125", hundred, 0.125f, name_for(12)},
        {"100 names, r = 0.375", hundred, 0.375f, name_for(38)},
        {"100 names, r = 0.625", hundred, 0.625f, name_for(62)},
        {"100 names, r = 0.875", hundred, 0.875f, name_for(88)},
        {"100 names, r just below 1", hundred, largest_below_one, name_for(100)},
        {"4 names, r = 0", four, 0.0f, name_for(4)},
        {"4 names, r = 0.125", four, 0.125f, name_for(4)},
        {"4 names, r = 0.2", four, 0.2f, name_for(1)},
        {"4 names, r = 0.375", four, 0.375f, name_for(2)},
        {"4 names, r = 0.625", four, 0.625f, name_for(2)},
        {"4 names, r = 0.875", four, 0.875f, name_for(4)},
        {"4 names, r just below 1", four, largest_below_one, name_for(4)},
        {"one name", {"Ana Nan"}, largest_below_one, "Ana Nan"},
        {"unplayable lines are passed over, r = 0", mixed, 0.0f, "Agnes Varda"},
        {"unplayable lines are passed over, r = 0.5", mixed, 0.5f, "Ana Nan"},
        {"unplayable lines are passed over, r just below 1", mixed, largest_below_one, "Agnes Varda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One window plays every case, so each round also shows that the table of the round before
        // is replaced.
        write_names(lines(c.file));
        new_game(c.r);
        EXPECT_EQ(window().fullName(), c.drawn);
        // size() counts bytes, which equals the characters here only because these names have no
        // accents.
        EXPECT_EQ(window().nameLength(), static_cast<int>(c.drawn.size()));
        // Each game seeds from the clock once and draws once, so the two counts stay level over
        // all the rounds.
        EXPECT_EQ(driver.random().seeds(), driver.random().draws());
    }
}

TEST_F(GameTest, TableHoldsTheFileOfNowAndTheFirstHundredLines) {
    // 150 lines: the first 100 are the names, and nothing ends the program.
    write_names(lines(numbered_names(150)));
    new_game(largest_below_one);
    EXPECT_FALSE(driver.ended());
    EXPECT_EQ(window().fullName(), name_for(100));
    EXPECT_EQ(window().names(100), name_for(100));
    EXPECT_EQ(window().names(0), "");

    // The file shrinks to one name: the 99 read before are gone from the table and from the draw.
    write_names(lines({"Ana Nan"}));
    new_game(largest_below_one);
    EXPECT_EQ(window().fullName(), "Ana Nan");
    EXPECT_EQ(window().names(1), "Ana Nan");
    // An empty view, not an exception: slots past the file's end are still valid slots.
    EXPECT_EQ(window().names(2), "");
}

TEST_F(GameTest, NewGameShowsTheRulesThenBlanksAndLetters) {
    write_names(lines({"Ana Nan"}));
    bool checked = false;
    // The callback runs while the box is open, inside the click on New Game, so it sees the window
    // as the player does at that moment.
    driver.host().on_box = [&](const BoxRecord& box) {
        if (box.text != rules) return;
        // While the rules are read nothing of the new name is drawn yet.
        EXPECT_TRUE(driver.drawing().empty());
        EXPECT_FALSE(driver.visible("CommandA"));
        checked = true;
    };
    new_game(0.0f);
    // Without this flag the test would pass even if the rules box never came and nothing in the
    // callback was checked.
    EXPECT_TRUE(checked);
    // Comparing the whole list also shows that no second box followed the rules.
    EXPECT_EQ(titles_and_texts(driver.host().take_boxes()), (std::vector<std::string>{"Directors: " + rules}));
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_TRUE(driver.visible(std::string("Command") + c)) << c;
    EXPECT_TRUE(shown_strips().empty());
}

// Positions count from 1 and include the spaces, so the space at position 4 of "Ana Nan" leaves a
// gap in the list, and in " Ana Nan " positions 1, 5 and 9 have no blank.
TEST_F(GameTest, BlanksLieUnderEveryLetterAndNotUnderSpaces) {
    struct Case {
        std::string name;
        std::vector<int> blank_positions;
    };
    const Case cases[] = {
        {"Ana Nan", {1, 2, 3, 5, 6, 7}},
        {"Andrei Tarkovsky", {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"A", {1}},
        {" Ana Nan ", {2, 3, 4, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_names(lines({c.name}));
        new_game(0.0f);
        const auto blanks = entries(EntryKind::Line);
        // Must stop the test on a mismatch, because the loop uses the index k on both lists.
        ASSERT_EQ(blanks.size(), c.blank_positions.size());
        for (std::size_t k = 0; k < blanks.size(); ++k) {
            const int i = c.blank_positions[k];
            SCOPED_TRACE(i);
            // Position 2 runs from 2.0 to 2.9 and position 3 from 3.5 to 4.4, which leaves 0.6
            // between neighbours.
            EXPECT_NEAR(blanks[k].x1, 1.5 * i - 1, 1e-9);
            EXPECT_NEAR(blanks[k].x2, 1.5 * i - 0.1, 1e-9);
            EXPECT_NEAR(blanks[k].y1, 40, 1e-9);
            EXPECT_NEAR(blanks[k].y2, 40, 1e-9);
            EXPECT_EQ(blanks[k].colour, surface::colours::black);
        }
    }
}

TEST_F(GameTest, RevealsPrintTheNamesOwnCharacterAtEachPosition) {
    struct Step {
        char letter;
        std::vector<std::pair<int, std::string>> revealed;  // position, character printed
        // The boxes of this one click, while the strips below are all those visible after it.
        std::vector<std::string> boxes;
        std::set<std::string> strips;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    // In "Steve McQueen" the wrong X uncovers one strip that stays to the end without preventing
    // the win. In "Agnès Varda" the accented letter takes two bytes in UTF-8, yet the s after it
    // must still be found at position 5, so positions are characters and not bytes.
    const Case cases[] = {
        {"Ana Nan",
         {{'N', {{2, "n"}, {5, "N"}, {7, "n"}}, {}, {}},
          {'A', {{1, "A"}, {3, "a"}, {6, "a"}}, {"Directors: " + won}, {}}}},
        {"Ana Nan", {{'Z', {}, {}, {"Pic1"}}}},
        // A capital inside a word, and an accented letter, are found like any other.
        {"Steve McQueen",
         {{'Q', {{9, "Q"}}, {}, {}},
          {'E', {{3, "e"}, {5, "e"}, {11, "e"}, {12, "e"}}, {}, {}},
          {'C', {{8, "c"}}, {}, {}},
          {'X', {}, {}, {"Pic1"}},
          {'S', {{1, "S"}}, {}, {"Pic1"}},
          {'T', {{2, "t"}}, {}, {"Pic1"}},
          {'V', {{4, "v"}}, {}, {"Pic1"}},
          {'M', {{7, "M"}}, {}, {"Pic1"}},
          {'U', {{10, "u"}}, {}, {"Pic1"}},
          {'N', {{13, "n"}}, {"Directors: " + won}, {"Pic1"}}}},
        {"Agnès Varda",
         {{'E', {{4, "è"}}, {}, {}},
          {'A', {{1, "A"}, {8, "a"}, {11, "a"}}, {}, {}},
          {'G', {{2, "g"}}, {}, {}},
          {'N', {{3, "n"}}, {}, {}},
          {'S', {{5, "s"}}, {}, {}},
          {'V', {{7, "V"}}, {}, {}},
          {'R', {{9, "r"}}, {}, {}},
          {'D', {{10, "d"}}, {"Directors: " + won}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_names(lines({c.name}));
        new_game(0.0f);
        // Drops the rules box, so that the first step compares only its own boxes.
        driver.host().take_boxes();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.letter);
            // Within a game the drawing only grows, so whatever lies past this size was added by
            // the one click that follows.
            const std::size_t before = driver.drawing().size();
            play(std::string(1, step.letter));
            const auto drawing = driver.drawing();
            std::vector<DisplayEntry> added(drawing.begin() + static_cast<long>(before), drawing.end());
            // Each reveal draws a white point and then prints the character, giving two entries; a
            // wrong letter must give none.
            ASSERT_EQ(added.size(), 2 * step.revealed.size());
            for (std::size_t k = 0; k < step.revealed.size(); ++k) {
                const auto& [i, character] = step.revealed[k];
                const DisplayEntry& point = added[2 * k];
                const DisplayEntry& text = added[2 * k + 1];
                EXPECT_EQ(point.kind, EntryKind::Point);
                EXPECT_EQ(point.colour, surface::colours::white);
                EXPECT_NEAR(point.x1, 1.5 * i - 0.9, 1e-9);
                EXPECT_NEAR(point.y1, 41.5, 1e-9);
                EXPECT_EQ(text.kind, EntryKind::Text);
                EXPECT_EQ(text.text, character);
                // The text starts exactly at the point before it: reveal() passes print() no
                // position and relies on the point to set it.
                EXPECT_NEAR(text.x1, 1.5 * i - 0.9, 1e-9);
                EXPECT_NEAR(text.y1, 41.5, 1e-9);
                EXPECT_EQ(text.font, surface::make_font("MS Sans Serif", 13.5, true));
            }
            EXPECT_EQ(titles_and_texts(driver.host().take_boxes()), step.boxes);
            EXPECT_EQ(shown_strips(), step.strips);
            EXPECT_FALSE(driver.visible(std::string("Command") + step.letter));
        }
    }
}

// Follows the window's own order of uncovering, which is not the order of the strips' numbers.
TEST_F(GameTest, WrongGuessesUncoverTheStripsOutsideInAndTheFifthLoses) {
    write_names(lines({"Ana Nan"}));
    new_game(0.0f);
    driver.host().take_boxes();
    const std::vector<std::set<std::string>> after_each = {
        {"Pic1"},
        {"Pic1", "Pic5"},
        {"Pic1", "Pic5", "Pic2"},
        {"Pic1", "Pic5", "Pic2", "Pic4"},
        {"Pic1", "Pic5", "Pic2", "Pic4", "Pic3"},
    };
    // None of these letters is in "Ana Nan", so each click is one wrong guess.
    const std::string wrong = "BCDEF";
    for (std::size_t k = 0; k < wrong.size(); ++k) {
        SCOPED_TRACE(wrong[k]);
        play(std::string(1, wrong[k]));
        EXPECT_EQ(shown_strips(), after_each[k]);
        // The counter goes 1, 2, 3, 4 and then back to 0, because the loss resets it before the
        // click returns.
        EXPECT_EQ(window().wrongs(), k + 1 < wrong.size() ? static_cast<int>(k + 1) : 0);
    }
    // The four earlier wrong guesses uncover their strips without a box.
    EXPECT_EQ(titles_and_texts(driver.host().take_boxes()), (std::vector<std::string>{"Directors: " + lost}));
}

TEST_F(GameTest, LossShowsTheLastStripThenTheBoxThenWritesTheNameOut) {
    write_names(lines({"Ana Nan"}));
    new_game(0.0f);
    play("N");  // positions 2, 5 and 7 are found first
    bool checked = false;
    // The order inside the fifth wrong click can only be seen from here: strip, box, reset of the
    // counters, name written out, button hidden.
    driver.host().on_box = [&](const BoxRecord& box) {
        if (box.text != lost) return;
        EXPECT_TRUE(driver.visible("Pic3"));
        // Still 5, since the counters are reset only after the box is closed.
        EXPECT_EQ(window().wrongs(), 5);
        EXPECT_EQ(texts(), (std::vector<std::string>{"n", "N", "n"}));
        // The clicked letter goes only once the box is closed.
        EXPECT_TRUE(driver.visible("CommandF"));
        checked = true;
    };
    play("BCDEF");
    EXPECT_TRUE(checked);
    EXPECT_EQ(window().wrongs(), 0);
    EXPECT_EQ(window().revealed(), 0);
    // The name stands written out after what was found, every position in its own slot.
    const auto written = entries(EntryKind::Text);
    // Three letters found by N, then all seven positions of the name; the space is printed as a
    // character too.
    ASSERT_EQ(written.size(), 3u + 7u);
    const std::string name = "Ana Nan";
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        // The finds occupy entries 0 to 2, so position 1 of the written name is entry 3, hence 2 +
        // i.
        const DisplayEntry& entry = written[static_cast<std::size_t>(2 + i)];
        EXPECT_EQ(entry.text, name.substr(static_cast<std::size_t>(i - 1), 1));
        EXPECT_NEAR(entry.x1, 1.5 * i - 0.9, 1e-9);
        EXPECT_NEAR(entry.y1, 41.5, 1e-9);
    }
}

TEST_F(GameTest, WinBoxShowsWithTheLastLetterStillOnItsButton) {
    write_names(lines({"Ana Nan"}));
    new_game(0.0f);
    play("N");
    bool checked = false;
    driver.host().on_box = [&](const BoxRecord& box) {
        if (box.text != won) return;
        // The box opens inside leksi(), and Command_Click() hides the button only after that
        // returns.
        EXPECT_TRUE(driver.visible("CommandA"));
        // Three from N and three from A: the last letters are on the window before the win is
        // announced.
        EXPECT_EQ(texts().size(), 6u);
        checked = true;
    };
    play("A");
    EXPECT_TRUE(checked);
    EXPECT_FALSE(driver.visible("CommandA"));
}

// Blanks at the ends of a line are slots like the blank between words: they need no guess.
TEST_F(GameTest, ANameWithBlanksAtItsEndsIsPlayedAndWon) {
    write_names(lines({" Ana Nan "}));
    new_game(0.0f);
    EXPECT_EQ(window().fullName(), " Ana Nan ");
    // Seven characters and the two blanks at the ends. N and A reveal six, and six plus three
    // spaces make the nine that win.
    EXPECT_EQ(window().nameLength(), 9);
    play("N");
    driver.host().take_boxes();
    play("A");
    const auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, won);
    // A winning letter must not count as wrong, and the win leaves the counter at zero.
    EXPECT_EQ(window().wrongs(), 0);
}

TEST_F(GameTest, AWonOrLostGameTakesNoMoreLetters) {
    struct Case {
        const char* name;
        std::string to_end;
        std::string after;
    };
    // After the win come wrong letters, which could otherwise uncover strips; after the loss come
    // N and A, which could otherwise reveal or even win.
    const Case cases[] = {
        {"after a win", "NA", "BCDEFGH"},
        {"after a loss", "BCDEF", "NAG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_names(lines({"Ana Nan"}));
        new_game(0.0f);
        play(c.to_end);
        EXPECT_FALSE(window().playing());
        // Taken after the game's end, so it includes the name written out by a loss; the letters
        // that follow must add nothing.
        const auto drawing = driver.drawing();
        const auto strips_shown = shown_strips();
        driver.host().take_boxes();
        play(c.after);
        EXPECT_TRUE(driver.host().take_boxes().empty());
        EXPECT_EQ(driver.drawing().size(), drawing.size());
        EXPECT_EQ(shown_strips(), strips_shown);
        EXPECT_EQ(window().wrongs(), 0);
        EXPECT_EQ(window().revealed(), 0);
        // The buttons still disappear, although the letters are no longer judged.
        for (char letter : c.after) EXPECT_FALSE(driver.visible(std::string("Command") + letter)) << letter;

        // New Game starts over with every button and no strip.
        new_game(0.0f);
        EXPECT_TRUE(window().playing());
        EXPECT_TRUE(shown_strips().empty());
        EXPECT_TRUE(driver.visible("CommandN"));
    }
}

TEST_F(GameTest, NewGameInTheMiddleStartsAfresh) {
    write_names(lines({"Ana Nan"}));
    new_game(0.0f);
    // N is right, B and C are wrong, so the game is left with finds, strips and hidden buttons to
    // clear away.
    play("NBC");
    ASSERT_EQ(shown_strips(), (std::set<std::string>{"Pic1", "Pic5"}));
    driver.host().take_boxes();
    new_game(0.0f);
    EXPECT_EQ(titles_and_texts(driver.host().take_boxes()), (std::vector<std::string>{"Directors: " + rules}));
    EXPECT_TRUE(shown_strips().empty());
    EXPECT_EQ(window().wrongs(), 0);
    EXPECT_EQ(window().revealed(), 0);
    EXPECT_TRUE(texts().empty());
    // One blank for each letter of "Ana Nan"; twelve would mean that the old drawing had survived.
    EXPECT_EQ(entries(EntryKind::Line).size(), 6u);
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_TRUE(driver.visible(std::string("Command") + c)) << c;
}

TEST_F(GameTest, AFileThatCannotGiveANameLeavesTheGameAsItWas) {
    struct Case {
        const char* name;
        // Changes the names file after a game is under way; each case starts again from a good
        // file.
        std::function<void()> spoil;
        std::string reason;
        std::string advice;
    };
    // "Ana  an" has as many characters as "Ana Nan", so a reading that went by size alone would
    // miss the change.
    const Case cases[] = {
        {"the folder is missing", [&] { std::filesystem::remove_all(m_drive / "Mydocs"); }, "was not found",
         "Create it"},
        {"the same size and no playable name", [&] { write_names(lines({"Ana  an"})); },
         "holds no name that can be played", "Add at least one"},
        {"the file is missing", [&] { std::filesystem::remove(names_file()); }, "was not found", "Create it"},
        {"a folder stands in its place",
         [&] {
             // The file has to go first, because a folder cannot be created where a file of that
             // name stands.
             std::filesystem::remove(names_file());
             std::filesystem::create_directories(names_file());
         },
         "is a folder or a device, not a file", "Move it out of the way"},
        {"the file is empty", [&] { write_names(""); }, "is empty", "Add at least one"},
        {"no line is a playable name", [&] { write_names(lines({"", "   ", "Jean-Luc Godard", "Ana  Nan", " Ana-Nan "})); },
         "holds no name that can be played", "Add at least one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_names(lines({"Ana Nan"}));
        new_game(0.0f);
        // Leaves three positions revealed, one wrong guess and one strip, the values that must
        // still stand below.
        play("NZ");
        const auto drawing = driver.drawing();
        driver.host().take_boxes();

        c.spoil();
        new_game(0.0f);
        EXPECT_FALSE(driver.ended());
        const auto boxes = driver.host().take_boxes();
        // Just the one box: the file is looked at before the rules, so the rules box must not
        // appear.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Directors");
        EXPECT_EQ(boxes[0].icon, surface::MessageIcon::Stop);
        EXPECT_NE(boxes[0].text.find(c.reason), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("c:\\Mydocs\\directors.txt"), std::string::npos);
        // The box gives the path twice, as the game names it and as it lies on this machine; the
        // second is worked out the same way here.
        EXPECT_NE(boxes[0].text.find(surface::paths::where(names_file_path)), std::string::npos);
        EXPECT_NE(boxes[0].text.find("one director's full name per line"), std::string::npos);
        // The rule the game plays by: any case, and blanks at the ends need no guess.
        EXPECT_NE(boxes[0].text.find("the letters A to Z, small or capital"), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("blanks at either end need no guess"), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.advice), std::string::npos) << boxes[0].text;
        // The game in progress goes on untouched.
        EXPECT_EQ(driver.drawing().size(), drawing.size());
        // These values are the ones from before the click; a reset ahead of the first reading
        // would show up here.
        EXPECT_EQ(shown_strips(), (std::set<std::string>{"Pic1"}));
        EXPECT_EQ(window().fullName(), "Ana Nan");
        EXPECT_EQ(window().wrongs(), 1);
        EXPECT_EQ(window().revealed(), 3);
        EXPECT_FALSE(driver.visible("CommandN"));
        EXPECT_TRUE(driver.visible("CommandA"));
        // Clears the folder away for the next case, which matters most where a folder took the
        // file's place and writing the names would fail. It is no error if Mydocs is already gone.
        std::filesystem::remove_all(m_drive / "Mydocs");
    }
}

// Shows the two halves of New Game around the rules box: strips, drawing and counters are cleared
// before it, while name and letter buttons wait for the second reading after it.
TEST_F(GameTest, NewGameInTheMiddleClearsTheWindowBeforeTheRulesAndReadsTheFileAfterThem) {
    write_names(lines({"Ana Nan"}));
    new_game(0.0f);
    play("NZ");
    bool looked = false;
    driver.host().on_box = [&](const BoxRecord& box) {
        if (box.text != rules) return;
        looked = true;
        // The strips and the drawing are gone; the letters of the game before are as they were.
        EXPECT_TRUE(shown_strips().empty());
        EXPECT_TRUE(driver.drawing().empty());
        // N was played in the game before, and the buttons come back only once a new name is
        // drawn.
        EXPECT_FALSE(driver.visible("CommandN"));
        EXPECT_EQ(window().wrongs(), 0);
        EXPECT_EQ(window().revealed(), 0);
        // The player edits the file while reading the rules: the new game takes the file of now.
        write_names(lines({"Agnes Varda"}));
    };
    new_game(0.0f);
    EXPECT_TRUE(looked);
    // The first reading saw "Ana Nan"; only a second one after the box can give this name.
    EXPECT_EQ(window().fullName(), "Agnes Varda");
    EXPECT_TRUE(driver.visible("CommandN"));
}

// The second reading keeps the first one's table only for the very same bytes: whatever else
// happens to the file while the rules show, the name comes from the file as it is then.
TEST_F(GameTest, FileChangedWhileTheRulesShowGivesTheNameOfTheFileThen) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;  // empty: the same bytes written again
        bool replace;       // put in place as another file, not written over the old one
        float r;
        std::string drawn;
        std::vector<std::string> table;  // slots 1 and 2 after the New Game
    };
    const std::string two = lines({"Ana Nan", "Jean Vigo"});
    // With r = 0 the last playable name is drawn, so a file cut from two names to one changes the
    // result from "Jean Vigo" to "Ana Nan". In the last case the spoiled line still fills slot 2
    // of the table but is left out of the draw.
    const Case cases[] = {
        {"written again unchanged", two, "", false, 0.0f, "Jean Vigo", {"Ana Nan", "Jean Vigo"}},
        {"replaced by the same bytes", two, two, true, 0.0f, "Jean Vigo", {"Ana Nan", "Jean Vigo"}},
        {"the same size, another name", lines({"Ana Nan"}), lines({"Bob Dyl"}), false, 0.0f, "Bob Dyl", {"Bob Dyl", ""}},
        {"replaced, the same size", lines({"Ana Nan"}), lines({"Bob Dyl"}), true, 0.0f, "Bob Dyl", {"Bob Dyl", ""}},
        {"grown by a name", lines({"Ana Nan"}), two, false, largest_below_one, "Jean Vigo", {"Ana Nan", "Jean Vigo"}},
        {"cut to its first name", two, lines({"Ana Nan"}), false, 0.0f, "Ana Nan", {"Ana Nan", ""}},
        {"a name made unplayable", two, lines({"Ana Nan", "Jean  Vigo"}), false, 0.0f, "Ana Nan",
         {"Ana Nan", "Jean  Vigo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_names(c.before);
        driver.host().on_box = [&](const BoxRecord& box) {
            if (box.text != rules) return;
            // The same bytes are written again rather than skipped, so the file is touched
            // although its content stays.
            const std::string& after = c.after.empty() ? c.before : c.after;
            if (!c.replace) {
                write_names(after);
                return;
            }
            // Written beside the names file and then renamed over it, so that another file takes
            // its place instead of the old one getting new content.
            m_temp.write("Mydocs/replacement.txt", after);
            std::filesystem::rename(m_drive / "Mydocs" / "replacement.txt", names_file());
        };
        new_game(c.r);
        // The callback refers to this round's c, so it is removed before the round ends.
        driver.host().on_box = nullptr;
        EXPECT_EQ(window().fullName(), c.drawn);
        // names() returns views, which are copied into strings to compare them with the expected
        // table.
        const std::vector<std::string> table = {std::string(window().names(1)), std::string(window().names(2))};
        EXPECT_EQ(table, c.table);
        driver.host().take_boxes();
    }
}

TEST_F(GameTest, FileGoneWhileTheRulesShowStartsNoGame) {
    write_names(lines({"Ana Nan"}));
    driver.host().on_box = [&](const BoxRecord& box) {
        if (box.text == rules) std::filesystem::remove(names_file());
    };
    new_game(0.0f);
    const auto boxes = driver.host().take_boxes();
    // The rules box comes first, because the file was still good at the first reading; the second
    // reading then reports the missing file.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].text.find("was not found"), std::string::npos);
    // The blanks are drawn after the second reading, so a failure there leaves the window bare.
    EXPECT_TRUE(driver.drawing().empty());
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_FALSE(driver.visible(std::string("Command") + c)) << c;
    EXPECT_FALSE(driver.ended());
}

TEST_F(GameTest, AnUnreadableNamesFileIsReported) {
    write_names(lines({"Ana Nan"}));
    // Takes away every permission, the owner's too, while the file stays in place; so the error is
    // a refusal and not a missing file.
    std::filesystem::permissions(names_file(), std::filesystem::perms::none);
    // Permissions do not bind root, so the player is an ordinary user in a child process.
    const int code = surface::testing::run_in_child([] {
        // The child answers with one number: 0 for success, 1 to 5 for the check that failed, and
        // 10 when it could not change user, so the parent's message tells these apart.
        if (!surface::testing::become_ordinary_user()) return 10;
        // The child plays with a driver of its own, created after the change of user.
        Driver player = Driver::of<Frm_Directors>();
        player.start();
        if (!player.click("Cmd_NewGame") || player.ended()) return 1;
        const auto boxes = player.host().take_boxes();
        if (boxes.size() != 1) return 2;
        if (boxes[0].text.find("permission denied") == std::string::npos) return 3;
        if (boxes[0].text.find("Make it readable") == std::string::npos) return 4;
        return player.visible("CommandA") ? 5 : 0;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(GameTest, NewGameWithNoFileBeforeAnyGameShowsNoLetters) {
    // No names were written in this test, so the very first reading fails and New Game returns
    // before the rules.
    new_game(0.0f);
    const auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("was not found"), std::string::npos);
    EXPECT_FALSE(driver.visible("CommandA"));
    EXPECT_TRUE(driver.drawing().empty());
    EXPECT_FALSE(window().playing());
}

TEST_F(GameTest, ExitEndsTheProgram) {
    EXPECT_TRUE(driver.click("Cmd_Exit"));
    // The driver records the end of the program instead of ending the test, which is why it can be
    // asked about here.
    EXPECT_TRUE(driver.ended());
}

}  // namespace
}  // namespace directors::testing
