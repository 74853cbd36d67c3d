// The board game played through the driver: window, draw, slots, letters, gallows stages, angel and file boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gallix_board/form1.h"
#include "gallix_board/tests/word_folder_fixture.h"
#include "surface/files/paths.h"
#include "surface/testing/child_process.h"
#include "surface/testing/driver.h"
#include "surface/testing/latin_letters.h"
#include "surface/text/text.h"

namespace gallix_board::testing {
namespace {

using surface::Bounds;
using surface::Colour;
using surface::DisplayEntry;
using surface::EntryKind;
using surface::testing::Driver;

// The order matters: index i must be the button that letters::name(i) names, since the tests
// derive a button's bounds and tab position from its index here, and numbered_words builds its
// words from the same index.
const std::vector<std::string> capitals = {"Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Η", "Θ", "Ι", "Κ", "Λ", "Μ",
                                           "Ν", "Ξ", "Ο", "Π", "Ρ", "Σ", "Τ", "Υ", "Φ", "Χ", "Ψ", "Ω"};
constexpr Colour fore = surface::colours::button_text;
// Colours keep blue in the high byte and red in the low one, so 0xFF0000 is pure blue and 0x00FFFF
// is red plus green, which is yellow.
constexpr Colour blue = 0xFF0000;
constexpr Colour yellow = 0x00FFFF;
// The largest float below 1, used as the top end of a random draw: times 100 it is still under
// 100, so the highest index it can give is 99.
constexpr float just_below_one = 0.99999994f;

// One expected drawing operation in user coordinates: a line or box from (a,b) to (c,d), an
// ellipse about (a,b) with radii c and d, or a text whose top-left corner is (a,b).
struct Op {
    EntryKind kind;
    double a, b, c, d;
    Colour colour = fore;
    std::string text = "";
};

Op line(double x1, double y1, double x2, double y2, Colour colour = fore) {
    return {EntryKind::Line, x1, y1, x2, y2, colour};
}
Op box(double x1, double y1, double x2, double y2, Colour colour = fore) {
    return {EntryKind::Box, x1, y1, x2, y2, colour};
}
Op ellipse(double x, double y, double rx, double ry, Colour colour = fore) {
    return {EntryKind::Ellipse, x, y, rx, ry, colour};
}
// The two zeros only fill c and d. expect_drawing compares no second point or radius for a text,
// so a text's extent is not tested.
Op text(double x, double y, std::string s) { return {EntryKind::Text, x, y, 0, 0, fore, std::move(s)}; }

// Compares entry by entry in drawing order, so the same shapes drawn in another sequence fail.
void expect_drawing(const std::vector<DisplayEntry>& actual, const std::vector<Op>& expected) {
    // Guards the indexing below: on unequal counts the assertion returns from this helper. It does
    // not end the calling test, which goes on with its later checks.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const DisplayEntry& e = actual[i];
        const Op& op = expected[i];
        EXPECT_EQ(e.kind, op.kind);
        EXPECT_EQ(e.colour, op.colour);
        EXPECT_NEAR(e.x1, op.a, 1e-9);
        EXPECT_NEAR(e.y1, op.b, 1e-9);
        // The kind decides what c and d are held against: radii for an ellipse, nothing for a
        // text, and the second end point for a line or box. The direction of a line therefore
        // counts, since its start and end are compared separately.
        if (op.kind == EntryKind::Ellipse) {
            EXPECT_NEAR(e.radius_x, op.c, 1e-9);
            EXPECT_NEAR(e.radius_y, op.d, 1e-9);
        } else if (op.kind == EntryKind::Text) {
            EXPECT_EQ(e.text, op.text);
        } else {
            EXPECT_NEAR(e.x2, op.c, 1e-9);
            EXPECT_NEAR(e.y2, op.d, 1e-9);
        }
    }
}

// Coordinates run 0 to 30 with y growing upwards. The last line is the rope, from the beam at y =
// 24 down to 22, exactly where the head of radius 2 about (19, 20) has its top.
const std::vector<Op> empty_gallows = {box(3, 2, 9, 4), box(5, 4, 7, 27), box(4, 24, 24, 26), line(19, 24, 19, 22)};

// Gives six entries: face, two eyes, nose and two mouth lines. The hanged figure takes the sad
// mouth and the angel the smiling one.
std::vector<Op> head(bool smiling) {
    std::vector<Op> ops = {ellipse(19, 20, 2, 2), box(18, 20.3, 18.3, 20, blue), box(19.7, 20.3, 20, 20, blue),
                           line(19, 20.5, 19, 19.5)};
    // With y upwards, the smile starts at 18.5 in the middle and rises to 19.2 at both ends, while
    // the other mouth starts at 19 and falls to 18.5.
    if (smiling) {
        ops.push_back(line(19, 18.5, 18.3, 19.2));
        ops.push_back(line(19, 18.5, 19.7, 19.2));
    } else {
        ops.push_back(line(19, 19, 18.3, 18.5));
        ops.push_back(line(19, 19, 19.7, 18.5));
    }
    return ops;
}

// Body, two arms, two legs, in the order in which wrong guesses two to six add them. The
// piece-by-piece test relies on this order when it takes them by index. The body starts at y = 18,
// the bottom of the head.
const std::vector<Op> limbs = {line(19, 18, 19, 10), line(19, 16, 15, 14), line(19, 16, 23, 14),
                               line(19, 10, 16, 4), line(19, 10, 22, 4)};

std::vector<Op> angel() {
    // The expected list starts with the head and holds no gallows entries, so a match also proves
    // that the picture was cleared before the angel was drawn.
    std::vector<Op> ops = head(true);
    ops.insert(ops.end(), limbs.begin(), limbs.end());
    for (const Op& wing : {line(19, 17, 13, 19), line(13, 19, 14, 14), line(13, 9, 14, 14), line(13, 9, 19, 12),
                           line(19, 12, 25, 9), line(25, 9, 24, 14), line(25, 19, 24, 14), line(25, 19, 19, 17)})
        ops.push_back(wing);
    // The second radius is written as the first times a height ratio: 2 * 0.15 gives 0.3. The
    // yellow ring comes first, then black outlines inside it (1.7) and outside it (2.3).
    ops.push_back(ellipse(19, 23, 2, 2 * 0.15, yellow));
    ops.push_back(ellipse(19, 23, 1.7, 1.7 * 0.08, 0));
    ops.push_back(ellipse(19, 23, 2.3, 2.3 * 0.25, 0));
    ops.push_back(text(4, 22, "REST"));
    ops.push_back(text(6, 17, "IN"));
    ops.push_back(text(3, 12, "PEACE"));
    return ops;
}

std::vector<Op> underlines(int count) {
    std::vector<Op> ops;
    for (int i = 1; i <= count; ++i) ops.push_back(line(4 * i, 1, 4 * i + 3, 1));
    return ops;
}

// Slot i's print: the word's own character at (4i, 6).
Op slot(int i, std::string character) { return text(4 * i, 6, std::move(character)); }

class GameTest : public WordFolderTest {
protected:
    // Owns the window under test. Nothing is shown or clicked until a test calls start, directly
    // or through restart.
    Driver driver = Driver::of<Form1>();
    Form1& window() { return driver.window<Form1>(); }

    void restart() {
        Driver fresh = Driver::of<Form1>();
        // After the swap the local holds the old driver, which is destroyed on return. The test
        // goes on with a new window, and with boxes and random counts that start from nothing.
        std::swap(driver, fresh);
        driver.start();
    }
    void new_game(float r) {
        // The value must be queued before the click, because the click itself draws the word. With
        // n playable words, r picks the one at index r * n, rounded down.
        driver.random().push(r);
        ASSERT_TRUE(driver.click("Command2"));
    }
    // Starts a fresh window on a file holding only this word.
    void start_with(const std::string& word) {
        // The file is written before the click on Command2, which reads it. With one playable
        // line, r = 0 can only pick that word, and the last assertion confirms it.
        write_lines({word});
        restart();
        new_game(0.0f);
        ASSERT_EQ(window().word(), word);
    }
    void play(const std::vector<std::string>& letters) {
        // A click on a disabled button returns false. As a played letter is switched off for the
        // rest of the game, a list that repeats a letter, or goes on after the win or loss, fails
        // here.
        for (const std::string& letter : letters) EXPECT_TRUE(driver.click(letter)) << letter;
    }
    int enabled_letters() {
        int n = 0;
        for (const std::string& letter : capitals) n += driver.enabled(letter) ? 1 : 0;
        return n;
    }
    // The texts printed into Picture2 so far, after its underlines.
    std::vector<DisplayEntry> printed() {
        // Keeps the order of printing and any repeats, so a slot printed twice appears twice.
        std::vector<DisplayEntry> texts;
        for (const DisplayEntry& e : driver.drawing("Picture2"))
            if (e.kind == EntryKind::Text) texts.push_back(e);
        return texts;
    }
};

TEST_F(GameTest, WindowAsDesigned) {
    driver.start();
    auto& form = driver.form();
    EXPECT_EQ(form.caption(), "Form1");
    EXPECT_EQ(form.client_width(), 9450);
    EXPECT_EQ(form.client_height(), 8700);
    EXPECT_EQ(form.back_colour(), 0x80000006u);
    EXPECT_EQ(form.start_position(), surface::StartPosition::WindowsDefault);

    struct Case {
        const char* name;
        surface::ControlKind kind;
        Bounds bounds;
        std::string caption;
    };
    using K = surface::ControlKind;
    // Spelled out here independently of credits() in the layout, so that a change of the blanks
    // there is noticed.
    const std::string credits = std::string(4, ' ') + "Made by Zemvrotas" + std::string(17, ' ') + "A.M:418362" +
                                std::string(31, ' ') + "13/01/2006" + std::string(32, ' ') + "Version 1.00";
    const Case cases[] = {
        {"Frame1", K::Frame, {4680, 240, 4095, 495}, "Κρεμάλα έκδοση 1.00"},
        {"Picture2", K::PictureBox, {4440, 2760, 4575, 1095}, ""},
        {"Command2", K::CommandButton, {360, 4080, 3495, 615}, "Καινούριο Παιχνίδι"},
        {"Picture1", K::PictureBox, {360, 240, 3495, 3495}, ""},
        {"Label5", K::Label, {4440, 960, 4575, 1455}, credits},
        {"Label4", K::Label, {5880, 3120, 1215, 495}, "Label4"},
        {"Label3", K::Label, {4440, 120, 4575, 855}, ""},
        {"Label2", K::Label, {4440, 4080, 4575, 615}, ""},
        {"Label1", K::Label, {360, 5040, 8655, 3135}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(driver.control(c.name).kind(), c.kind);
        EXPECT_EQ(driver.control(c.name).bounds(), c.bounds);
        EXPECT_EQ(driver.caption(c.name), c.caption);
    }
    // Checks the expected text itself, piece by piece, 133 characters in all. The text is plain
    // ASCII, so bytes and characters are the same count.
    EXPECT_EQ(credits.size(), 4u + 17 + 17 + 10 + 31 + 10 + 32 + 12);
    EXPECT_TRUE(form.control_as<surface::Label>("Label5").word_wrap());
    EXPECT_EQ(driver.control("Label5").font(), surface::make_font("Comic Sans MS", 11.25, true));
    EXPECT_EQ(driver.control("Frame1").font(), surface::make_font("Comic Sans MS", 14.25, true));
    EXPECT_EQ(driver.control("Command2").font(), surface::make_font("Comic Sans MS", 18, true));
    EXPECT_EQ(driver.control("Label2").font(), surface::make_font("Comic Sans MS", 21.75, true));
    EXPECT_EQ(driver.control("Command2").back_colour(), 0x8010000Fu);
    EXPECT_EQ(driver.control("Label2").back_colour(), 0x80000018u);
    EXPECT_EQ(driver.control("Label1").back_colour(), 0x80000018u);
    EXPECT_EQ(form.control_as<surface::Label>("Label1").border_style(), surface::BorderStyle::FixedSingle);
    // Picture2 draws without AutoRedraw, so its prints do not go into the persistent drawing, as
    // the layout test of a new game confirms.
    EXPECT_FALSE(driver.surface_of("Picture2").auto_redraw());

    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(capitals[static_cast<size_t>(i)]);
        auto& button = driver.control(capitals[static_cast<size_t>(i)]);
        EXPECT_EQ(button.kind(), K::CommandButton);
        EXPECT_EQ(button.caption(), capitals[static_cast<size_t>(i)]);
        // Eight buttons to a row: the ninth, i = 8, is back at left 480 and one row down at 6240.
        // The last, i = 23, lies at 8040, 7200, which keeps it inside the Label1 panel.
        EXPECT_EQ(button.bounds(), (Bounds{480.0 + 1080 * (i % 8), 5280.0 + 960 * (i / 8), 800, 800}));
        EXPECT_EQ(button.font(), surface::make_font("Comic Sans MS", 24, true));
        EXPECT_EQ(button.back_colour(), 0x80000007u);
        EXPECT_FALSE(button.enabled()) << "letters are off until the first game";
    }

    std::vector<std::string> tab_order = {"Picture1", "Command2", "Label1"};
    tab_order.insert(tab_order.end(), capitals.begin(), capitals.end());
    for (const char* name : {"Picture2", "Frame1", "Label2", "Label3", "Label4", "Label5"}) tab_order.push_back(name);
    // Only neighbours are compared, which is enough to fix the whole order while leaving the
    // actual index values free.
    for (size_t i = 1; i < tab_order.size(); ++i)
        EXPECT_LT(driver.control(tab_order[i - 1]).tab_index(), driver.control(tab_order[i]).tab_index())
            << tab_order[i - 1] << " before " << tab_order[i];
}

TEST_F(GameTest, BeforeTheFirstGameOnlyNewGameResponds) {
    write_lines({"Αθηνα"});
    driver.start();
    // Every letter is tried, as a click that got through would have to work without a word.
    for (const std::string& letter : capitals) EXPECT_FALSE(driver.click(letter)) << letter;
    EXPECT_TRUE(driver.drawing("Picture1").empty());
    EXPECT_TRUE(driver.drawing("Picture2").empty());
    EXPECT_FALSE(window().gameStarted());
    new_game(0.0f);
    EXPECT_TRUE(window().gameStarted());
    EXPECT_EQ(enabled_letters(), 24);
    // Counts from the start of the window, so it also shows that neither starting nor the refused
    // letter clicks touched the random source.
    EXPECT_EQ(driver.random().seeds(), 1) << "seeded from the clock at every new game";
    EXPECT_EQ(driver.random().draws(), 1);
}

// Distinct playable words, one per line: Αα, Βα, ... Ωα, Αβ, ...
std::vector<std::string> numbered_words(int count) {
    std::vector<std::string> words;
    // The capital changes with every word and the small letter, from 225 (α) on, after each 24.
    // Index 24 gives Αβ, and index 99 gives Δε, as 99 is 4 * 24 + 3.
    for (int i = 0; i < count; ++i)
        words.push_back(capitals[static_cast<size_t>(i % 24)] + surface::text::char_of(225 + i / 24));
    return words;
}

TEST_F(GameTest, DrawPicksAmongThePlayableLinesOfTheFirstHundred) {
    const auto hundred = numbered_words(100);
    const auto many = numbered_words(120);
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        float r;
        std::string word;
    };
    const std::vector<Case> cases = {
        {"100 lines, r = 0: line 1", hundred, 0.0f, hundred[0]},
        {"100 lines, r just below 1: line 100", hundred, just_below_one, hundred[99]},
        {"100 lines, r = 0.5: line 51", hundred, 0.5f, hundred[50]},
        {"120 lines, r just below 1: still line 100", many, just_below_one, many[99]},
        {"3 lines, r just below 1: the last line", {"Ενα", "Δυο", "Τρια"}, just_below_one, "Τρια"},
        {"3 lines, r = 0.34: the second", {"Ενα", "Δυο", "Τρια"}, 0.34f, "Δυο"},
        {"lines that cannot make a game are passed over",
         {"", "Θαλασσινους", " Αθηνα", "Athens", "Ζωη", "Αθηνα2", "Μηλο"}, 0.0f, "Ζωη"},
        {"... also at the top of the draw",
         {"", "Θαλασσινους", " Αθηνα", "Athens", "Ζωη", "Αθηνα2", "Μηλο"}, just_below_one, "Μηλο"},
        {"a line of 11 is never drawn", {"Θαλασσινους", "Α"}, just_below_one, "Α"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_lines(c.lines);
        // A new host for each case, so that the check for no message boxes speaks of this case
        // alone.
        restart();
        new_game(c.r);
        EXPECT_EQ(window().word(), c.word);
        // Letters are counted, not bytes: in UTF-8 a Greek letter takes two, so size() would give
        // 6 for Ενα.
        EXPECT_EQ(window().wordLength(), surface::text::length(c.word));
        EXPECT_TRUE(driver.host().boxes().empty());
    }
}

TEST_F(GameTest, NewGameLaysOutOneSlotPerLetterAndTheEmptyGallows) {
    // The shortest and the longest word that can be played, 1 and 10 letters.
    for (const std::string word : {"Α", "Θαλασσινος"}) {
        SCOPED_TRACE(word);
        start_with(word);
        const int length = static_cast<int>(surface::text::length(word));
        expect_drawing(driver.drawing("Picture2"), underlines(length));
        expect_drawing(driver.drawing("Picture1"), empty_gallows);

        const auto& slots = driver.surface_of("Picture2");
        EXPECT_DOUBLE_EQ(slots.scale_left(), 0);
        // A top of 10 with a height of -10 makes y grow upwards, so the underlines at y = 1 lie
        // near the lower edge and the letters start at y = 6, above them.
        EXPECT_DOUBLE_EQ(slots.scale_top(), 10);
        EXPECT_DOUBLE_EQ(slots.scale_width(), 48);
        EXPECT_DOUBLE_EQ(slots.scale_height(), -10);
        EXPECT_EQ(slots.font().size_points, 25);
        EXPECT_TRUE(slots.font().bold);
        EXPECT_TRUE(slots.persistent().empty()) << "Picture2 draws without AutoRedraw";
        const auto& picture = driver.surface_of("Picture1");
        EXPECT_DOUBLE_EQ(picture.scale_top(), 30);
        EXPECT_DOUBLE_EQ(picture.scale_height(), -30);
        EXPECT_DOUBLE_EQ(picture.scale_width(), 30);
        EXPECT_TRUE(picture.auto_redraw());
        // Stage 1 means no wrong guess yet. Each wrong guess raises it by one.
        EXPECT_EQ(window().stage(), 1);
        EXPECT_EQ(window().revealedCount(), 0);
    }
}

TEST_F(GameTest, ALetterPrintsEverySlotThatHoldsIt) {
    struct Case {
        std::string word;
        std::string button;
        std::vector<Op> prints;
    };
    // One button answers for capital, small and accented forms and for the final ς, while the
    // print keeps the character as the word has it. Slots are numbered from 1.
    const std::vector<Case> cases = {
        {"Αθηνα", "Α", {slot(1, "Α"), slot(5, "α")}},
        {"Σοφος", "Σ", {slot(1, "Σ"), slot(5, "ς")}},
        {"Σοφος", "Ο", {slot(2, "ο"), slot(4, "ο")}},
        {"Άρης", "Α", {slot(1, "Ά")}},
        {"αρης", "Α", {slot(1, "α")}},
        {"ΑΘΗΝΑ", "Α", {slot(1, "Α"), slot(5, "Α")}},
        {"Πλυντήριο", "Η", {slot(6, "ή")}},
        {"Θαλασσινος", "Σ", {slot(5, "σ"), slot(6, "σ"), slot(10, "ς")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " " + c.button);
        start_with(c.word);
        play({c.button});
        expect_drawing(printed(), c.prints);
        for (const DisplayEntry& e : printed()) EXPECT_EQ(e.font, surface::make_font("MS Sans Serif", 25, true));
        // Counts filled slots, not guessed letters: Σ in Σοφος adds 2. The cast keeps the
        // comparison between signed values.
        EXPECT_EQ(window().revealedCount(), static_cast<std::int16_t>(c.prints.size()));
        EXPECT_TRUE(window().letterFound());
        EXPECT_EQ(window().stage(), 1) << "a found letter costs nothing";
        EXPECT_FALSE(driver.enabled(c.button));
        // None of these words is completed by its one letter, so no message may appear yet.
        EXPECT_EQ(driver.caption("Label2"), "");
    }
}

TEST_F(GameTest, TheClickThatCompletesTheWordWins) {
    struct Case {
        std::string word;
        std::vector<std::string> letters;  // the last one completes the word
    };
    // The second case includes Ω, which the word lacks, to show that a win after a wrong guess
    // works too. Repeated letters are listed once, since one click fills all their slots.
    const std::vector<Case> cases = {
        {"Α", {"Α"}},
        {"Αθηνα", {"Θ", "Ω", "Η", "Ν", "Α"}},
        {"Σοφος", {"Φ", "Σ", "Ο"}},
        {"Άρης", {"Ρ", "Η", "Σ", "Α"}},
        {"αρης", {"Α", "Ρ", "Η", "Σ"}},
        {"ΑΘΗΝΑ", {"Α", "Θ", "Η", "Ν"}},
        {"Θαλασσινος", {"Θ", "Α", "Λ", "Σ", "Ι", "Ν", "Ο"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        start_with(c.word);
        // Stops before the last letter. For the one-letter word the loop does not run at all, and
        // its first click wins.
        for (size_t i = 0; i + 1 < c.letters.size(); ++i) {
            play({c.letters[i]});
            EXPECT_EQ(driver.caption("Label2"), "") << "after " << c.letters[i];
        }
        // Taken just before the winning click, because a wrong guess earlier in the case may
        // already have added the head.
        const size_t drawn = driver.drawing("Picture1").size();
        play({c.letters.back()});
        EXPECT_EQ(driver.caption("Label2"), " Κέρδισες!!! ");
        EXPECT_EQ(window().revealedCount(), window().wordLength());
        EXPECT_EQ(enabled_letters(), 0);
        EXPECT_EQ(driver.drawing("Picture1").size(), drawn) << "the gallows is left as it is";
        // Each slot was printed exactly once, so the win does not print the word again as a loss
        // does.
        EXPECT_EQ(printed().size(), surface::text::length(c.word));
    }
}

TEST_F(GameTest, EachWrongGuessAddsItsPieceAndFoundLettersCostNothing) {
    start_with("Αθηνα");
    // The first wrong guess adds the whole head, six entries at once. The next five add one line
    // each.
    const std::vector<std::vector<Op>> pieces = {head(false), {limbs[0]}, {limbs[1]},
                                                 {limbs[2]},  {limbs[3]}, {limbs[4]}};
    const std::vector<std::string> wrong = {"Β", "Γ", "Δ", "Ε", "Ζ", "Κ"};
    // Grows with the guesses and is compared in full each time, so a piece that redrew or erased
    // an earlier one would fail.
    std::vector<Op> expected = empty_gallows;
    for (size_t s = 0; s < wrong.size(); ++s) {
        SCOPED_TRACE(wrong[s]);
        play({wrong[s]});
        expected.insert(expected.end(), pieces[s].begin(), pieces[s].end());
        expect_drawing(driver.drawing("Picture1"), expected);
        // Index 0 is the first wrong guess and moves the stage from 1 to 2, so the sixth leaves it
        // at 7.
        EXPECT_EQ(window().stage(), static_cast<int>(s) + 2);
        EXPECT_FALSE(window().letterFound());
        // A found letter between the third and fourth wrong guess. The next round then shows that
        // letterFound goes back to false and that the fourth piece is still the right one.
        if (s == 2) {
            play({"Θ"});
            EXPECT_EQ(window().stage(), 4) << "a found letter leaves the stage alone";
            expect_drawing(driver.drawing("Picture1"), expected);
        }
    }
    // Six wrong guesses: the full figure hangs, and the game goes on.
    EXPECT_EQ(enabled_letters(), 24 - 7);
    EXPECT_EQ(driver.caption("Label2"), "");
}

TEST_F(GameTest, TheSeventhWrongGuessShowsTheAngelAndTheWholeWord) {
    start_with("Σοφος");
    play({"Ο"});
    play({"Α", "Β", "Γ", "Δ", "Ε", "Ζ"});
    // All six pieces hang at stage 7, and the next wrong guess is the losing one.
    EXPECT_EQ(window().stage(), 7);
    play({"Η"});

    expect_drawing(driver.drawing("Picture1"), angel());
    const auto& picture = driver.surface_of("Picture1");
    EXPECT_EQ(picture.font().size_points, 14);
    EXPECT_TRUE(picture.font().bold);
    for (const DisplayEntry& e : driver.drawing("Picture1")) {
        if (e.kind == EntryKind::Text) {
            EXPECT_EQ(e.font, surface::make_font("MS Sans Serif", 14, true));
        }
    }

    // The guessed ο's, then the whole word printed over them.
    std::vector<Op> slots = underlines(5);
    for (const Op& op : {slot(2, "ο"), slot(4, "ο"), slot(1, "Σ"), slot(2, "ο"), slot(3, "φ"), slot(4, "ο"),
                         slot(5, "ς")})
        slots.push_back(op);
    // Twelve entries: five underlines, the two guessed prints and the five of the reveal. Picture2
    // is not cleared on a loss.
    expect_drawing(driver.drawing("Picture2"), slots);

    // The reveal is not counted, so the win test of the losing click does not fire.
    EXPECT_EQ(window().revealedCount(), 2);
    EXPECT_EQ(driver.caption("Label2"), " Έχασες... ");
    // The stage is already back at its starting value after the loss, before any new game.
    EXPECT_EQ(window().stage(), 1);
    EXPECT_EQ(window().position(), 5);
    EXPECT_EQ(enabled_letters(), 0);
    for (const std::string& letter : capitals) EXPECT_FALSE(driver.click(letter));
}

TEST_F(GameTest, ALossBeforeAnyLetterWasFoundIsStillALoss) {
    start_with("Μηλο");
    play({"Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Θ"});
    EXPECT_EQ(driver.caption("Label2"), " Έχασες... ");
    EXPECT_EQ(window().revealedCount(), 0);
    // With nothing found, the prints are those of the reveal alone, one for each slot.
    expect_drawing(printed(), {slot(1, "Μ"), slot(2, "η"), slot(3, "λ"), slot(4, "ο")});
}

TEST_F(GameTest, NewGameDuringAGameStartsOver) {
    write_lines({"Αθηνα", "Μηλο"});
    driver.start();
    new_game(0.0f);
    // Leaves two filled slots and two pieces on the gallows, so that each of the resets checked
    // below has something to clear.
    play({"Α", "Β", "Γ"});
    // The top of the draw takes the second line, so the new word differs from the old one and in
    // length too, 4 slots in place of 5.
    new_game(just_below_one);
    EXPECT_EQ(window().word(), "Μηλο");
    EXPECT_EQ(enabled_letters(), 24);
    EXPECT_EQ(window().stage(), 1);
    EXPECT_EQ(window().revealedCount(), 0);
    expect_drawing(driver.drawing("Picture1"), empty_gallows);
    expect_drawing(driver.drawing("Picture2"), underlines(4));

    // After a loss too: the message goes and the letters come back.
    play({"Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Θ"});
    ASSERT_EQ(driver.caption("Label2"), " Έχασες... ");
    new_game(0.0f);
    EXPECT_EQ(driver.caption("Label2"), "");
    EXPECT_EQ(enabled_letters(), 24);
    expect_drawing(driver.drawing("Picture1"), empty_gallows);
}

// Everything a player sees and the game keeps, in one comparable text.
std::string snapshot(Driver& driver, Form1& window) {
    std::string s = "Label2=" + driver.caption("Label2") + " word=" + window.word() +
                    " stage=" + std::to_string(window.stage()) + " revealed=" + std::to_string(window.revealedCount()) +
                    " started=" + std::to_string(window.gameStarted()) + " letters=";
    // One digit for each button in the order of the alphabet, so a single letter switched on or
    // off changes the text.
    for (const std::string& letter : capitals) s += driver.enabled(letter) ? "1" : "0";
    for (const char* picture : {"Picture1", "Picture2"}) {
        s += std::string(" ") + picture + ":";
        // Takes both drawings entry by entry in order, so an added or dropped entry shows up as a
        // different text.
        for (const DisplayEntry& e : driver.drawing(picture))
            s += std::to_string(static_cast<int>(e.kind)) + "@" + std::to_string(e.x1) + "," + std::to_string(e.y1) +
                 e.text + ";";
    }
    return s;
}

TEST_F(GameTest, AWordFileThatGivesNoGameIsReportedAndChangesNothing) {
    struct Case {
        const char* name;
        // Runs twice in each case, before any game and in the middle of one, so it must leave the
        // same bad file both times.
        std::function<void(WordFolderTest&)> spoil;
        std::string problem;
        // The default serves the missing file. The other cases give their own advice.
        std::string advice = "Βάλτε εκεί το αρχείο";
    };
    const std::vector<Case> cases = {
        {"missing", [](WordFolderTest& t) { std::filesystem::remove(t.words()); }, "δεν βρέθηκε"},
        {"a folder",
         [](WordFolderTest& t) {
             // The file has to go first, since a folder cannot be created under a name that is
             // taken.
             std::filesystem::remove(t.words());
             std::filesystem::create_directory(t.words());
         },
         "δεν είναι αρχείο", "Μετακινήστε από εκεί τον φάκελο"},
        {"empty", [](WordFolderTest& t) { t.write_bytes(""); }, "είναι άδειο", "Μια γραμμή παίζεται όταν"},
        {"no playable line", [](WordFolderTest& t) { t.write_lines({"", "Θαλασσινους", "Athens", " Αθηνα"}); },
         "καμία λέξη που να παίζεται", "Μια γραμμή παίζεται όταν"},
        {"playable words only after line 100",
         [](WordFolderTest& t) {
             std::vector<std::string> lines(100, "");
             lines.push_back("Αθηνα");
             t.write_lines(lines);
         },
         "πρώτες 100 γραμμές", "στις πρώτες 100 γραμμές του αρχείου"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // The case before may have left a file, a folder or nothing under this name. remove_all
        // copes with each of them, and the error code keeps it from throwing.
        std::filesystem::remove_all(words(), ignored);

        // Before any game: the letters stay off and nothing is drawn.
        c.spoil(*this);
        restart();
        const std::string at_start = snapshot(driver, window());
        ASSERT_TRUE(driver.click("Command2"));
        // Takes the boxes out of the host, so the later counts of 1 in this case each stand for a
        // new box.
        auto boxes = driver.host().take_boxes();
        // Has to be an assertion that stops the test, because boxes[0] is read below.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Κρεμάλα");
        EXPECT_EQ(boxes[0].icon, surface::MessageIcon::Stop);
        EXPECT_NE(boxes[0].text.find("«words.txt»"), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(m_folder.string()), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.problem), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.advice), std::string::npos) << boxes[0].text;
        // Greek throughout: the only Latin letters are those of the file's name and place.
        EXPECT_EQ(surface::testing::latin_letters_outside(
                      boxes[0].text, {surface::paths::where("words.txt"), m_folder.string(), "words.txt"}),
                  "")
            << boxes[0].text;
        EXPECT_FALSE(driver.ended());
        EXPECT_EQ(snapshot(driver, window()), at_start);

        // During a game, and after a lost one: the board stays as it was.
        std::filesystem::remove_all(words(), ignored);
        write_lines({"Αθηνα"});
        new_game(0.0f);
        // One found and one wrong letter, so the snapshot holds a print, a piece and two disabled
        // buttons that a refused new game could disturb.
        play({"Α", "Β"});
        std::filesystem::remove_all(words(), ignored);
        c.spoil(*this);
        const std::string playing = snapshot(driver, window());
        ASSERT_TRUE(driver.click("Command2"));
        EXPECT_EQ(driver.host().take_boxes().size(), 1u);
        EXPECT_EQ(snapshot(driver, window()), playing);
        // With Β these make seven wrong guesses. Reaching the loss on the last one shows that the
        // refused new game kept the stage, and that a running game does not need its file.
        play({"Γ", "Δ", "Ε", "Ζ", "Κ", "Λ"});
        ASSERT_EQ(driver.caption("Label2"), " Έχασες... ");
        const std::string lost = snapshot(driver, window());
        ASSERT_TRUE(driver.click("Command2"));
        EXPECT_EQ(driver.host().take_boxes().size(), 1u);
        EXPECT_EQ(snapshot(driver, window()), lost);
    }
}

TEST_F(GameTest, AnUnreadableWordFileIsReported) {
    write_lines({"Αθηνα"});
    std::filesystem::permissions(words(), std::filesystem::perms::none);
    // Permissions do not bind root, so the player is an ordinary user in a child process.
    const int code = surface::testing::run_in_child([this] {
        // Must come before the restart, so that the window reads the file without root's rights.
        // The 10 tells a failed change of user from a failure of the game.
        if (!surface::testing::become_ordinary_user()) return 10;
        restart();
        if (!driver.click("Command2") || driver.ended()) return 1;
        const auto boxes = driver.host().take_boxes();
        if (boxes.size() != 1) return 2;
        if (boxes[0].text.find("δεν επιτρέπεται η ανάγνωσή του") == std::string::npos) return 3;
        if (boxes[0].text.find("δικαίωμα ανάγνωσης") == std::string::npos) return 4;
        if (!surface::testing::latin_letters_outside(
                 boxes[0].text, {surface::paths::where("words.txt"), m_folder.string(), "words.txt"})
                 .empty())
            return 6;
        // The last check: a letter that is enabled would mean a game began without a word.
        return driver.enabled("Α") ? 5 : 0;
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace gallix_board::testing
