// The framed game played through the driver: window, new game, draw, guesses, end boxes and the figure.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gallix_frames/form1.h"
#include "gallix_frames/tests/word_folder_fixture.h"
#include "surface/text/code_page.h"
#include "surface/files/paths.h"
#include "surface/text/text.h"
#include "surface/testing/child_process.h"
#include "surface/testing/driver.h"
#include "surface/testing/latin_letters.h"

namespace gallix_frames::testing {
namespace {

using surface::Bounds;
using surface::EntryKind;
using surface::MessageIcon;
using surface::testing::BoxRecord;
using surface::testing::Driver;

// These texts are written out again instead of being taken from form1.cpp and layout.cpp, so a
// change of wording there fails here until both sides agree.
const std::string caption = "ΚΡΕΜΑΛΑ, ΚΑΡΝΙΔΟΒΑΣ";
const std::string game_over = "Τέλος Παιχνιδιού";
// The game puts this 7 together from its constant tries, so changing that constant fails every
// check against this line.
const std::string seven_tries = "Έχετε 7 προσπάθειες. Καλή επιτυχία!";
const std::string last_try = "ΕΧΕΤΕ ΜΙΑ ΤΕΛΕΥΤΑΙΑ ΠΡΟΣΠΑΘΕΙΑ!";
const std::string won = "ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ";

// One letter button: name is the control's name, the Latin key, and letter is its caption, the
// Greek capital. The pairs that look alike, such as Latin A and Greek Α, are different characters,
// so the two fields cannot stand in for each other.
struct Key {
    const char* name;
    const char* letter;
};
// The letter frame, row by row from the left.
const Key keys[24] = {
    {"A", "Α"}, {"B", "Β"}, {"G", "Γ"}, {"D", "Δ"}, {"E", "Ε"}, {"Z", "Ζ"}, {"H", "Η"}, {"U", "Θ"},
    {"I", "Ι"}, {"K", "Κ"}, {"L", "Λ"}, {"M", "Μ"}, {"N", "Ν"}, {"J", "Ξ"}, {"O", "Ο"}, {"P", "Π"},
    {"R", "Ρ"}, {"S", "Σ"}, {"T", "Τ"}, {"Y", "Υ"}, {"F", "Φ"}, {"X", "Χ"}, {"C", "Ψ"}, {"V", "Ω"},
};

std::string key_of(const std::string& letter) {
    for (const Key& key : keys)
        if (letter == key.letter) return key.name;
    // ADD_FAILURE marks the test as failed but lets it run on, so a button name still has to be
    // returned. A fatal ASSERT cannot be used in a function that returns a value.
    ADD_FAILURE() << "no button guesses " << letter;
    return "A";
}

// The Greek capitals of a UTF-8 text, one by one.
std::vector<std::string> letters_of(const std::string& text) {
    // The text is split by code point and not by byte, since a Greek letter takes two bytes in
    // UTF-8: "ΑΛΟ" is six bytes long and gives three strings.
    std::vector<std::string> out;
    for (char32_t c : surface::utf8::to_u32(text)) out.push_back(surface::utf8::from_char(c));
    return out;
}

// Each test gets a fresh folder fixture and one driver with one window. Tests that loop over cases
// play game after game on that same window, so from the second case on they also show that Run
// clears what the last game left behind.
class GameTest : public WordFolderTest {
protected:
    // The folder belongs to the base class, which is constructed before this member, so it is
    // ready when the driver is made from it.
    Driver driver = driver_in(m_folder);
    Form1& window() { return driver.window<Form1>(); }

    // The value r is pushed before the click, because Run_Click reads the file and draws the word
    // within the click itself. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    void new_game(const std::vector<std::string>& lines, float r = 0.0f) {
        write_lines(lines);
        driver.random().push(r);
        ASSERT_TRUE(driver.click("Run"));
        ASSERT_TRUE(window().gameActive());
    }
    // Clicks the buttons of the given Greek capitals, in order.
    void guess(const std::string& letters) {
        for (const std::string& letter : letters_of(letters)) EXPECT_TRUE(driver.click(key_of(letter))) << letter;
    }
    std::string masked() { return driver.caption("Label1"); }
    std::string info() { return driver.caption("Label2"); }
    // Holds for 6 down to 2 tries left. With one left the game shows last_try instead, so
    // tries_left(1) matches no line of the game.
    std::string tries_left(int remaining) { return "Έχετε ακόμη " + std::to_string(remaining) + " προσπάθειες!"; }
};

// No game is started here, so both labels are expected with empty captions: the game fills them
// only when Run has found a word.
TEST_F(GameTest, WindowAsDesigned) {
    driver.start();
    auto& form = driver.form();
    EXPECT_EQ(form.name(), "Form1");
    EXPECT_EQ(form.caption(), caption);
    EXPECT_EQ(form.client_width(), 11250);
    EXPECT_EQ(form.client_height(), 9135);
    // layout.cpp asks for system colour 19, which is 13 in hexadecimal, with the high bit marking
    // a system colour. In the same way 24 becomes 0x80000018 for the buttons and 2 becomes
    // 0x80000002 for the info line.
    EXPECT_EQ(form.back_colour(), 0x80000013u);
    EXPECT_EQ(form.start_position(), surface::StartPosition::CentreScreen);
    EXPECT_TRUE(form.sizable());
    EXPECT_TRUE(form.min_button());
    EXPECT_TRUE(form.max_button());
    EXPECT_FALSE(form.surface().auto_redraw());

    struct Case {
        const char* name;
        surface::ControlKind kind;
        // The name of the frame that holds the control, or an empty string for one that stands
        // directly on the window.
        const char* container;
        const char* caption;
        Bounds bounds;
        double points;
        bool bold;
        // Zero means that the background colour is not compared. Only Label2 uses it: it is
        // transparent, which is checked further down.
        surface::Colour back;
    };
    using K = surface::ControlKind;
    const Case cases[] = {
        {"Frame3", K::Frame, "", "Πληροφορίες", {4680, 1920, 5655, 975}, 9.75, false, 0x80000013},
        {"Label2", K::Label, "Frame3", "", {240, 360, 5295, 375}, 12, true, 0},
        {"Frame2", K::Frame, "", "Ζητούμενη Λέξη", {4680, 3360, 5655, 1215}, 9.75, false, 0x80000013},
        {"Label1", K::Label, "Frame2", "", {240, 360, 5295, 615}, 24, false, 0x80000013},
        {"Command1", K::CommandButton, "", "Έξοδος", {7800, 600, 1575, 495}, 12, false, 0x80000018},
        {"Frame1", K::Frame, "", "Επιλογή Γράμματος", {1080, 4920, 9255, 3855}, 9.75, false, 0x80000013},
        {"Run", K::CommandButton, "", "Νέο Παιχνίδι", {5640, 600, 1575, 495}, 12, false, 0x80000018},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& control = driver.control(c.name);
        EXPECT_EQ(control.kind(), c.kind);
        EXPECT_EQ(control.container() ? control.container()->name() : "", c.container);
        EXPECT_EQ(control.caption(), c.caption);
        EXPECT_EQ(control.bounds(), c.bounds);
        EXPECT_EQ(control.font(), surface::make_font("MS Sans Serif", c.points, c.bold));
        if (c.back != 0) {
            EXPECT_EQ(control.back_colour(), c.back);
        }
        if (c.kind == K::CommandButton) {
            EXPECT_EQ(static_cast<surface::CommandButton&>(control).style(), surface::ButtonStyle::Graphical);
        }
    }
    auto& info_line = driver.form().control_as<surface::Label>("Label2");
    EXPECT_EQ(info_line.fore_colour(), 0x80000002u);
    EXPECT_TRUE(info_line.transparent());
    EXPECT_EQ(info_line.alignment(), surface::Alignment::Left);
    auto& word = driver.form().control_as<surface::Label>("Label1");
    EXPECT_EQ(word.border_style(), surface::BorderStyle::FixedSingle);
    EXPECT_EQ(word.alignment(), surface::Alignment::Left);

    // The window holds its controls in this order: three frames with their labels, Command1,
    // the letter frame and its 24 buttons, then Run.
    const auto& all = form.controls();
    // Three frames, two labels, Command1, Run and 24 letters make 31. Frame1 is at 5, so the
    // letters fill 6 to 29 and Run comes last at 30. The order is that of the add calls in
    // build_controls, so moving one of those calls shifts these indexes.
    ASSERT_EQ(all.size(), 31u);
    EXPECT_EQ(all[0]->name(), "Frame3");
    EXPECT_EQ(all[5]->name(), "Frame1");
    EXPECT_EQ(all[6]->name(), "A");
    EXPECT_EQ(all[29]->name(), "V");
    EXPECT_EQ(all[30]->name(), "Run");
}

// The window is not started here: the constructor of Form1 builds the controls, so they can be
// looked at straight away.
TEST_F(GameTest, LetterButtonsStandInThreeRowsOfEight) {
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(keys[i].name);
        auto& button = driver.form().control_as<surface::CommandButton>(keys[i].name);
        EXPECT_EQ(button.caption(), keys[i].letter);
        // The places are relative to Frame1. For L, i = 10, the column is 2 and the row 1, which
        // gives left 480 + 2160 = 2640 and top 600 + 1080 = 1680.
        EXPECT_EQ(button.bounds(), (Bounds{480.0 + 1080 * (i % 8), 600.0 + 1080 * (i / 8), 735, 615}));
        ASSERT_NE(button.container(), nullptr);
        EXPECT_EQ(button.container()->name(), "Frame1");
        EXPECT_EQ(button.font(), surface::make_font("MS Sans Serif", 13.5));
        EXPECT_EQ(button.back_colour(), 0x80000018u);
        EXPECT_EQ(button.style(), surface::ButtonStyle::Graphical);
        EXPECT_TRUE(button.enabled());
    }
}

TEST_F(GameTest, FocusStartsOnRunAndTabsFromOmegaBackToAlpha) {
    driver.start();
    std::vector<std::string> expected = {"Run"};
    // The letters run backwards because layout.cpp gives button i the tab index 25 - i: Ω, i = 23,
    // gets 2 and comes right after Run, while Α gets 25, just before Command1 at 26. The frames
    // and labels have tab indexes too but are not stops.
    for (int i = 23; i >= 0; --i) expected.push_back(keys[i].name);
    expected.push_back("Command1");
    // Run stands in the list twice, so the last check shows that Tab goes round from Command1 to
    // the start.
    expected.push_back("Run");
    for (const std::string& name : expected) {
        ASSERT_NE(driver.form().focused(), nullptr);
        EXPECT_EQ(driver.form().focused()->name(), name);
        driver.press({surface::Key::Tab});
    }
    // The figure area, left of the two upper frames and above the letter frame, holds no control.
    for (const auto* control : driver.form().controls()) {
        // A control inside a frame has bounds relative to that frame, so only those directly on
        // the window can be compared with the figure's area.
        if (control->container()) continue;
        const Bounds& b = control->bounds();
        SCOPED_TRACE(control->name());
        // The limits leave room for the whole figure. The scale has 1000 units each way, so at the
        // designed size a unit is 11.25 twips across and 9.135 down. The ground reaches furthest,
        // to x = -100 and y = -10, which is 400 x 11.25 = 4500 twips from the left and 510 x 9.135
        // = 4658.85 from the top.
        EXPECT_TRUE(b.left >= 4680 || b.top >= 4920);
    }
}

// A playable word file is in place, so the only thing lacking is the click on Run. Until then
// letter_click returns before it disables the button, which is why each one must still be enabled.
TEST_F(GameTest, BeforeAnyGameLetterClicksChangeNothing) {
    write_lines({"καλος"});
    driver.start();
    for (const Key& key : keys) {
        EXPECT_TRUE(driver.click(key.name));
        EXPECT_TRUE(driver.enabled(key.name)) << key.name;
    }
    EXPECT_EQ(masked(), "");
    EXPECT_EQ(info(), "");
    EXPECT_TRUE(driver.drawing().empty());
    EXPECT_TRUE(driver.host().boxes().empty());
    EXPECT_FALSE(window().gameActive());
}

// Layout gives Run the focus, so the space bar presses it. No draw is pushed, since with a single
// word in the file the result is the same for any r.
TEST_F(GameTest, SpaceRightAfterStartPressesRun) {
    write_lines({"καλος"});
    driver.start();
    driver.press_space();
    EXPECT_TRUE(window().gameActive());
    EXPECT_EQ(masked(), "Κ***Σ");
    EXPECT_EQ(info(), seven_tries);
}

TEST_F(GameTest, NewGameShowsTheWordMaskedBetweenItsEnds) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string wanted;
        std::string masked;
    };
    // Only the characters between the ends decide whether a line is played, so a blank or a digit
    // may stand at an end. Such an end is shown from the start and never has to be guessed.
    const Case cases[] = {
        {"small letters upper-cased, final sigma to sigma", {"καλος"}, "ΚΑΛΟΣ", "Κ***Σ"},
        {"trailing blank kept as the last character", {"καλος "}, "ΚΑΛΟΣ ", "Κ**** "},
        {"accented capital kept", {"γάτα"}, "ΓΆΤΑ", "Γ**Α"},
        {"three letters give one star", {"ναι"}, "ΝΑΙ", "Ν*Ι"},
        {"two characters are never drawn, so no starless word appears", {"νε", "γη", "ναι"}, "ΝΑΙ", "Ν*Ι"},
        {"the ends may be anything", {"1αβγ!"}, "1ΑΒΓ!", "1***!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        new_game(c.lines);
        EXPECT_EQ(window().wantedWord(), c.wanted);
        EXPECT_EQ(masked(), c.masked);
        EXPECT_EQ(info(), seven_tries);
        EXPECT_EQ(window().wrongGuesses(), 0);
        // The length is counted in characters, as m_wordLength is: ΚΑΛΟΣ is 5, though it takes 10
        // bytes. The check on it is fatal because the loop below reads entries 1 to n, and
        // letters() throws for an index past the end.
        const auto n = surface::text::length(c.wanted);
        ASSERT_EQ(window().wordLength(), n);
        std::string shown;
        for (int p = 1; p <= n; ++p) {
            EXPECT_EQ(window().letters(p), surface::text::char_at(c.wanted, p)) << p;
            shown += window().hiddenLetters(p);
        }
        // InitialiseVariables fills the array of hidden letters and builds the caption separately,
        // so the two are compared here. Were they to differ, the first good guess, which rebuilds
        // the caption from the array, would change letters nobody guessed.
        EXPECT_EQ(shown, c.masked);
        EXPECT_TRUE(driver.drawing().empty());
    }
    EXPECT_TRUE(driver.host().boxes().empty());
}

// The word drawn is number k, where k is r times the count rounded to the nearest whole number,
// ties going to the even one, and k = 0 stands for the last word. With three words r = 0.1 gives
// 0.3, so k = 0 and the third word; r = 0.2 gives 0.6, so k = 1. The last word gets half a share
// at either end of the range, which adds up to the same chance as the others have.
TEST_F(GameTest, DrawTakesTheLineNearestToRTimesTheCountOfWords) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        float r;
        std::string wanted;
    };
    const std::vector<std::string> two = {"αλφα", "βητα"};
    const std::vector<std::string> three = {"αλφα", "βητα", "γαμμα"};
    // Only αλφα and βητα can be played, so the count is 2 and not 8: r = 0.5 gives k = 1, αλφα.
    // Counted over all eight lines it would give k = 4, the line "x".
    const std::vector<std::string> mixed = {"", "αβ", "αλφα", "x", "abc", "κα λος", "βητα", "δ"};
    // The ties are real ones, because 0.25, 0.5 and 0.75 are exact in a float: 0.5 x 3 is exactly
    // 1.5 and goes to 2, and 0.25 x 2 is exactly 0.5 and goes to 0.
    const Case cases[] = {
        {"k = 0 gives the last line", three, 0.0f, "ΓΑΜΜΑ"},
        {"0.3 rounds to 0, the last line", three, 0.1f, "ΓΑΜΜΑ"},
        {"k = 1 gives the first line", three, 0.2f, "ΑΛΦΑ"},
        {"1.5 ties to even 2", three, 0.5f, "ΒΗΤΑ"},
        {"2.4 rounds to 2", three, 0.8f, "ΒΗΤΑ"},
        {"k = n gives the last line", three, 0.999f, "ΓΑΜΜΑ"},
        {"0.5 ties to even 0", two, 0.25f, "ΒΗΤΑ"},
        {"r = 0.5 gives the first of two", two, 0.5f, "ΑΛΦΑ"},
        {"1.5 ties to even 2 = n", two, 0.75f, "ΒΗΤΑ"},
        {"one line, k = 0", {"μονο"}, 0.0f, "ΜΟΝΟ"},
        {"one line, k = 1", {"μονο"}, 0.9f, "ΜΟΝΟ"},
        {"only lines that make a game count, k = 1", mixed, 0.5f, "ΑΛΦΑ"},
        {"only lines that make a game count, k = 0", mixed, 0.0f, "ΒΗΤΑ"},
        {"only lines that make a game count, k = n", mixed, 0.9f, "ΒΗΤΑ"},
    };
    int games = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        new_game(c.lines, c.r);
        ++games;
        EXPECT_EQ(window().wantedWord(), c.wanted);
    }
    // The generator is seeded from the clock at every new game, and drawn once.
    EXPECT_EQ(driver.random().seeds(), games);
    EXPECT_EQ(driver.random().draws(), games);
}

// One click on a letter and what the window must show after it. The field wrong is the total of
// wrong guesses so far, not whether this click was wrong.
struct Step {
    const char* letter;
    std::string masked;
    std::string info;
    int wrong;
};

TEST_F(GameTest, EachGuessRevealsOrCountsDown) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<Step> steps;
    };
    // Each list of steps stops short of a win or a seventh wrong guess, so the game stays active
    // throughout and no box may appear by the end of the test.
    const Case cases[] = {
        {"good guesses leave the info line, wrong ones count down", "καλος",
         {{"Α", "ΚΑ**Σ", seven_tries, 0},
          {"Β", "ΚΑ**Σ", tries_left(6), 1},
          {"Λ", "ΚΑΛ*Σ", tries_left(6), 1},
          {"Ω", "ΚΑΛ*Σ", tries_left(5), 2}}},
        {"the first and last letters alone are wrong guesses", "καλος",
         {{"Κ", "Κ***Σ", tries_left(6), 1}, {"Σ", "Κ***Σ", tries_left(5), 2}}},
        {"an end letter that also lies inside reveals only the inner one", "σεισμος",
         {{"Σ", "Σ**Σ**Σ", seven_tries, 0}}},
        {"one click reveals every inner occurrence", "αναγκαια",
         {{"Α", "Α*Α**Α*Α", seven_tries, 0}, {"Ι", "Α*Α**ΑΙΑ", seven_tries, 0}}},
        {"the sixth wrong guess says last try, and a good guess keeps it", "καλος",
         {{"Β", "Κ***Σ", tries_left(6), 1},
          {"Γ", "Κ***Σ", tries_left(5), 2},
          {"Δ", "Κ***Σ", tries_left(4), 3},
          {"Ε", "Κ***Σ", tries_left(3), 4},
          {"Ζ", "Κ***Σ", tries_left(2), 5},
          {"Η", "Κ***Σ", last_try, 6},
          {"Α", "ΚΑ**Σ", last_try, 6}}},
        {"an accented letter is found with its plain letter and shown as written", "καλημέρα",
         {{"Ε", "Κ****Έ*Α", seven_tries, 0}, {"Α", "ΚΑ***Έ*Α", seven_tries, 0}}},
        {"one plain letter finds itself and its accented form", "προϊόν",
         {{"Ο", "Π*Ο*ΌΝ", seven_tries, 0}, {"Ι", "Π*ΟΪΌΝ", seven_tries, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        new_game({c.line});
        // The 24 letters, Command1 and Run. Run enables them all again, so the count starts anew
        // for every case.
        int enabled = 26;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.letter);
            const std::string key = key_of(step.letter);
            ASSERT_TRUE(driver.click(key));
            EXPECT_FALSE(driver.enabled(key));
            int now = 0;
            for (const auto* control : driver.form().controls())
                if (control->kind() == surface::ControlKind::CommandButton && control->enabled()) ++now;
            // The expected number goes down by one at each step, to 25 after the first, for good
            // and wrong guesses alike: letter_click disables the button before it looks for the
            // letter.
            EXPECT_EQ(now, --enabled) << "one click disables its own button and no other";
            EXPECT_EQ(masked(), step.masked);
            EXPECT_EQ(info(), step.info);
            EXPECT_EQ(window().wrongGuesses(), step.wrong);
            EXPECT_TRUE(window().gameActive());
        }
    }
    EXPECT_TRUE(driver.host().boxes().empty());
}

TEST_F(GameTest, WinShowsTheWordThenTheBoxThenTheWinLine) {
    struct Case {
        const char* name;
        std::string line;
        std::string letters;
        std::string word;
    };
    // The letters leave out an end letter unless it also lies inside: Α is guessed in καλημέρα for
    // its second place. The word ends up with its own accents, because GameCompleted compares it
    // with the wanted word and not with the plain letters. ΐ stays small in ΤΑΐΖΩ, as it has no
    // capital that is a single character, and is still found with Ι.
    const Case cases[] = {
        {"plain word", "καλος", "ΑΛΟ", "ΚΑΛΟΣ"},
        {"accents and final sigma", "καλημέρα", "ΑΛΗΜΕΡ", "ΚΑΛΗΜΈΡΑ"},
        {"dialytika", "προϊόν", "ΡΟΙ", "ΠΡΟΪΌΝ"},
        {"dialytika with tonos", "ταΐζω", "ΑΙΖ", "ΤΑΐΖΩ"},
        {"won after six wrong guesses", "καλος", "ΒΓΔΕΖΗΑΛΟ", "ΚΑΛΟΣ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        new_game({c.line});
        std::vector<std::string> seen;
        // The callback sees the window while the box is up, halfway through TheEnd. This pins the
        // order there: the full word is already on show and the game is already over, but the info
        // line changes only after the box.
        driver.host().on_box = [&](const BoxRecord&) {
            seen = {masked(), info(), window().gameActive() ? "active" : "over"};
        };
        guess(c.letters);
        const auto boxes = driver.host().take_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, won);
        EXPECT_EQ(boxes[0].title, game_over);
        EXPECT_EQ(boxes[0].icon, MessageIcon::Stop);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0], c.word);
        // What the info line holds at this moment depends on the case, the opening line or
        // last_try after six wrong guesses, so the check is only that the win line is not there
        // yet.
        EXPECT_NE(seen[1], won);
        EXPECT_EQ(seen[2], "over");
        EXPECT_EQ(masked(), c.word);
        EXPECT_EQ(info(), won);
        EXPECT_FALSE(window().gameActive());
    }
}

TEST_F(GameTest, SeventhWrongGuessDrawsTheRopeThenLoses) {
    new_game({"καλος"});
    struct Seen {
        std::string info;
        std::size_t shapes;
    };
    std::vector<Seen> seen;
    // Records the window while the box is up, to show that the seventh part is drawn before the
    // player is told the game is lost.
    driver.host().on_box = [&](const BoxRecord&) { seen.push_back({info(), driver.drawing().size()}); };
    guess("ΒΓΔΕΖΗΘ");
    const auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Δυστυχώς το παιχνίδι τελείωσε. Χάσατε!");
    EXPECT_EQ(boxes[0].title, game_over);
    EXPECT_EQ(boxes[0].icon, MessageIcon::Stop);
    ASSERT_EQ(seen.size(), 1u);
    // The seventh guess sets the info line before TheEnd runs. Then 7 - 7 = 0 tries remain, which
    // is not above 1, so the last-try line is written once more and stays until the box closes.
    EXPECT_EQ(seen[0].info, last_try);
    // All seven parts, with 2 + 2 + 1 + 1 + 1 + 2 + 1 shapes.
    EXPECT_EQ(seen[0].shapes, 10u);
    EXPECT_EQ(info(), "Κρίμα... Η λέξη είναι : ΚΑΛΟΣ");
    // A lost game leaves the stars in place; the word is given away only in the info line.
    EXPECT_EQ(masked(), "Κ***Σ");
    EXPECT_EQ(window().wrongGuesses(), 7);
    EXPECT_FALSE(window().gameActive());

    // After the end the buttons left stay enabled, and their clicks change nothing.
    for (const char* key : {"A", "L", "O", "V"}) {
        EXPECT_TRUE(driver.click(key));
        EXPECT_TRUE(driver.enabled(key)) << key;
    }
    EXPECT_EQ(masked(), "Κ***Σ");
    EXPECT_EQ(info(), "Κρίμα... Η λέξη είναι : ΚΑΛΟΣ");
    EXPECT_EQ(driver.drawing().size(), 10u);
    EXPECT_TRUE(driver.host().take_boxes().empty());
}

TEST_F(GameTest, AWordWithANonGreekLetterInsideIsNeverDrawn) {
    // Such a word could only be lost, so the draw passes over it.
    const char* unwinnable[] = {"κα λος", "κα1ος", "kalos", "καλoς", "κα-λος"};
    // Each of these lines has something other than a Greek letter between its ends: a blank, a
    // digit, Latin letters throughout, a single Latin o, or a hyphen.
    for (const char* line : unwinnable) {
        SCOPED_TRACE(line);
        for (float r : {0.0f, 0.5f, 0.99f}) {
            // The bad line stands on both sides of the good one. If it were counted, three lines
            // would make r = 0 and r = 0.99 (2.97, so k = 3) land on the last line, a bad one.
            // With one playable word every r must give ΛΥΚΟΣ.
            new_game({line, "λυκος", line}, r);
            EXPECT_EQ(window().wantedWord(), "ΛΥΚΟΣ");
        }
    }
}

struct Shape {
    EntryKind kind;
    double x1, y1, x2, y2;  // the circle's centre and radius in x1, y1, x2
    surface::Colour colour;
};

constexpr surface::Colour black = 0x000000, green = 0x00FF00, blue = 0xFF0000;

// Compares one drawn entry with its shape in the units of the figure's scale, not in twips. The
// small tolerance allows for rounding in the conversion between the two. The width of 4 is the one
// DrawPart sets for every part.
void expect_shape(const surface::DisplayEntry& entry, const Shape& shape) {
    EXPECT_EQ(entry.kind, shape.kind);
    EXPECT_EQ(entry.colour, shape.colour);
    EXPECT_EQ(entry.width_px, 4);
    EXPECT_NEAR(entry.x1, shape.x1, 1e-9);
    EXPECT_NEAR(entry.y1, shape.y1, 1e-9);
    // A circle keeps its radius in x2 and does not use y2. The entry holds a radius for each
    // direction, and both must be 20 in scale units.
    if (shape.kind == EntryKind::Ellipse) {
        EXPECT_NEAR(entry.radius_x, shape.x2, 1e-9);
        EXPECT_NEAR(entry.radius_y, shape.x2, 1e-9);
    } else {
        EXPECT_NEAR(entry.x2, shape.x2, 1e-9);
        EXPECT_NEAR(entry.y2, shape.y2, 1e-9);
    }
}

// The shapes each wrong guess adds, in the order they are drawn.
const std::vector<std::vector<Shape>> parts = {
    {{EntryKind::Box, -400, 0, -410, 400, black}, {EntryKind::Box, -470, 0, -100, -10, green}},
    {{EntryKind::Box, -410, 400, -200, 410, black}, {EntryKind::Line, -410, 350, -300, 400, black}},
    {{EntryKind::Ellipse, -200, 300, 20, 0, blue}},
    {{EntryKind::Line, -200, 270, -200, 190, blue}},
    {{EntryKind::Line, -220, 240, -180, 240, blue}},
    {{EntryKind::Line, -200, 190, -220, 140, blue}, {EntryKind::Line, -200, 190, -180, 140, blue}},
    {{EntryKind::Line, -200, 330, -200, 400, black}},
};

TEST_F(GameTest, EachWrongGuessDrawsItsPartOfTheFigure) {
    new_game({"καλος"});
    // Seven letters that καλος does not have, one for each entry of parts, so the last pass also
    // loses the game.
    const std::string wrong = "ΒΓΔΕΖΗΘ";
    const auto letters = letters_of(wrong);
    std::size_t drawn = 0;
    for (std::size_t n = 0; n < parts.size(); ++n) {
        SCOPED_TRACE("wrong guess " + std::to_string(n + 1));
        // A good guess is put in before the fourth wrong one, to show that it neither draws
        // anything nor moves the count: the next wrong letter must still bring part 4, the body.
        if (n == 3) {
            guess("Α");
            EXPECT_EQ(driver.drawing().size(), drawn) << "a good guess draws nothing";
        }
        guess(letters[n]);
        const auto entries = driver.drawing();
        // The list must grow by exactly this part's shapes, with the earlier ones still in front.
        // The check is fatal since the loop after it indexes up to that size.
        ASSERT_EQ(entries.size(), drawn + parts[n].size());
        for (std::size_t i = 0; i < parts[n].size(); ++i) expect_shape(entries[drawn + i], parts[n][i]);
        drawn = entries.size();
    }
    // Drawing is not kept: everything lies in the list that a repaint takes away.
    EXPECT_TRUE(driver.form().surface().persistent().empty());
}

TEST_F(GameTest, AfterAResizeEachPartIsDrawnAtTheScaleOfTheNewClientArea) {
    new_game({"καλος"});
    guess("Β");
    // The new area is 15000 by 12000 twips for 1000 units each way. DrawPart sets the scale again
    // at every call, so the second part takes the new size while the first keeps the old one.
    driver.form().client_resized(15000, 12000);
    guess("Γ");
    // This list holds the shapes in twips from the top left corner, as they were laid down,
    // whereas driver.drawing() further down gives them in scale units.
    const auto& entries = driver.form().surface().transient();
    ASSERT_EQ(entries.size(), 4u);
    // The post keeps the place it was drawn at, 11.25 and 9.135 twips to the unit.
    EXPECT_NEAR(entries[0].x1, 100 * 11.25, 1e-6);
    // The post starts at y = 0, halfway down a scale that runs from 500 at the top to -500, so 500
    // units from the top edge.
    EXPECT_NEAR(entries[0].y1, 500 * 9.135, 1e-6);
    // The beam spans the new area, 15 and 12 twips to the unit.
    EXPECT_NEAR(entries[2].x1, 90 * 15.0, 1e-6);
    // The beam runs from (-410, 400) to (-200, 410). From the left edge that is 90 and 300 units,
    // and from the top edge 100 and 90.
    EXPECT_NEAR(entries[2].y1, 100 * 12.0, 1e-6);
    EXPECT_NEAR(entries[2].x2, 300 * 15.0, 1e-6);
    EXPECT_NEAR(entries[2].y2, 90 * 12.0, 1e-6);
    const auto user = driver.drawing();
    expect_shape(user[2], parts[1][0]);
    expect_shape(user[3], parts[1][1]);
}

TEST_F(GameTest, RunDuringAGameStartsAFreshOne) {
    new_game({"καλος"});
    // One good guess and three wrong ones, so there are revealed letters, disabled buttons, a
    // count and a drawing for Run to clear.
    guess("ΑΒΓΔ");
    ASSERT_FALSE(driver.drawing().empty());
    driver.random().push(0.0f);
    // The file written by new_game is still there, so this second click draws from it without
    // writing it again. The refresh in InitialiseForm is what empties the drawing.
    ASSERT_TRUE(driver.click("Run"));
    EXPECT_TRUE(driver.drawing().empty());
    EXPECT_EQ(masked(), "Κ***Σ");
    EXPECT_EQ(info(), seven_tries);
    EXPECT_EQ(window().wrongGuesses(), 0);
    for (const auto* control : driver.form().controls()) {
        if (control->kind() == surface::ControlKind::CommandButton) {
            EXPECT_TRUE(control->enabled()) << control->name();
        }
        // New Game leaves no label with the last game's caption: the two it fills are the only ones.
        if (control->kind() == surface::ControlKind::Label) {
            EXPECT_TRUE(control->name() == "Label1" || control->name() == "Label2")
                << control->name() << " keeps \"" << control->caption() << "\"";
        }
    }
    // Α was used up in the first game, so guessing it again shows that its button works and that
    // its letter was hidden anew.
    guess("Α");
    EXPECT_EQ(masked(), "ΚΑ**Σ");
}

TEST_F(GameTest, WordFileThatCannotMakeAGameIsReportedAndTheProgramStays) {
    struct Case {
        const char* name;
        // Puts the case's file, or whatever stands in its place, into the folder just before the
        // click; the missing case leaves the folder as it is.
        std::function<void(const GameTest&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", [](const GameTest&) {}, "δεν βρέθηκε"},
        {"a folder", [](const GameTest& t) { std::filesystem::create_directory(t.word_file()); },
         "δεν είναι αρχείο"},
        {"empty", [](const GameTest& t) { t.write_bytes(""); }, "είναι άδειο"},
        {"no line makes a game",
         [](const GameTest& t) { t.write_lines({"", "α", "αβ", "abc", "κα λος", "   "}); },
         "δεν έχει καμία λέξη"},
        {"bytes the code page leaves unassigned", [](const GameTest& t) { t.write_bytes("\xE1\xD2\xE1\r\n"); },
         "δεν έχει καμία λέξη"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left. remove_all takes a file or a folder and does not mind
        // when there is nothing, so it suits every order of the cases.
        std::filesystem::remove_all(word_file());
        c.make(*this);
        ASSERT_TRUE(driver.click("Run"));
        EXPECT_FALSE(driver.ended());
        const auto boxes = driver.host().take_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        // These boxes carry the window's own caption, unlike the boxes that end a game.
        EXPECT_EQ(boxes[0].title, caption);
        EXPECT_EQ(boxes[0].icon, MessageIcon::Stop);
        EXPECT_NE(boxes[0].text.find("«File.txt»"), std::string::npos) << boxes[0].text;
        // A file that is there is named by its path, one that cannot be read by the folder looked in.
        const std::string place = c.reason == std::string("δεν βρέθηκε") || c.reason == std::string("δεν είναι αρχείο")
                                      ? word_file().parent_path().string() + "\n"
                                      : word_file().string() + "\n";
        // With a line break before it and one at its end, the place must fill a line of its own,
        // so a longer path that only contains it does not match.
        EXPECT_NE(boxes[0].text.find("\n" + place), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.reason), std::string::npos) << boxes[0].text;
        // Greek throughout: the only Latin letters are those of the file's name and place.
        EXPECT_EQ(surface::testing::latin_letters_outside(
                      boxes[0].text, {word_file().string(), word_file().parent_path().string(), "File.txt"}),
                  "")
            << boxes[0].text;
        // No game was ever started in this window, so after each report it must still be as it was
        // at the start, with empty labels and letters that do nothing.
        EXPECT_FALSE(window().gameActive());
        EXPECT_EQ(masked(), "");
        EXPECT_EQ(info(), "");
        EXPECT_TRUE(driver.click("A"));
        EXPECT_TRUE(driver.enabled("A"));
    }
}

// Run_Click reads the file before it resets anything. If the reset came first, the failed reading
// would leave the player with a wiped window and no word.
TEST_F(GameTest, WordFileGoneMidGameLeavesTheGameInPlay) {
    new_game({"καλος"});
    guess("ΑΒ");
    std::filesystem::remove(word_file());
    ASSERT_TRUE(driver.click("Run"));
    ASSERT_EQ(driver.host().take_boxes().size(), 1u);
    EXPECT_TRUE(window().gameActive());
    EXPECT_EQ(masked(), "ΚΑ**Σ");
    EXPECT_EQ(info(), tries_left(6));
    // The two shapes of the first part, from the wrong guess Β. A refresh would have taken them
    // away.
    EXPECT_EQ(driver.drawing().size(), 2u);
    EXPECT_FALSE(driver.enabled("A"));
    // The two letters still hidden finish the word, so the old game can be played to its end and
    // not merely looked at.
    guess("ΛΟ");
    EXPECT_EQ(info(), won);
}

TEST_F(GameTest, EveryLineOfALongFileCounts) {
    // 40000 distinct words, more than a 16-bit counter holds.
    const char* greek[] = {"α", "β", "γ", "δ", "ε", "ζ", "η", "θ", "ι", "κ"};
    auto word = [&](int i) {
        std::string w = "λ";
        // Writes i as five decimal digits, lowest first, each turned into a letter, so no two
        // numbers below 100000 give the same word. For i = 34999 the digits are 9, 9, 9, 4, 3 and
        // the word is λκκκεδς.
        for (int d = 0; d < 5; ++d, i /= 10) w += greek[i % 10];
        return w + "ς";
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 40000; ++i) lines.push_back(word(i));
    struct Case {
        float r;
        int line;  // 1-based
    };
    // 0.875 x 40000 is exactly 35000, which lies past 32767, the most a signed 16-bit number
    // holds. 0.99999 x 40000 is about 39999.6 and rounds to 40000, the last line, which r = 0
    // reaches as well through k = 0.
    for (const Case& c : {Case{0.875f, 35000}, Case{0.0f, 40000}, Case{0.99999f, 40000}, Case{0.5f, 20000}}) {
        SCOPED_TRACE(c.line);
        new_game(lines, c.r);
        EXPECT_EQ(window().wantedWord(), surface::text::upper(word(c.line - 1)));
    }
}

TEST_F(GameTest, AnUnreadableWordFileIsReported) {
    write_lines({"καλος"});
    std::filesystem::permissions(word_file(), std::filesystem::perms::none);
    // Permissions do not bind root, so the player is an ordinary user in a child process.
    const int code = surface::testing::run_in_child([this] {
        if (!surface::testing::become_ordinary_user()) return 10;
        // The child plays in a window of its own, made after the change of user, and not in the
        // one of the fixture.
        Driver player = driver_in(m_folder);
        player.start();
        if (!player.click("Run") || player.ended()) return 1;
        const auto boxes = player.host().take_boxes();
        if (boxes.size() != 1) return 2;
        if (boxes[0].text.find("δεν επιτρέπεται η ανάγνωσή του") == std::string::npos) return 3;
        // For a file that cannot be read the box names the folder it was looked for in, on a line
        // by itself after the colon, and not the file's full path.
        if (boxes[0].text.find(":\n" + m_folder.string() + "\n") == std::string::npos) return 4;
        if (!surface::testing::latin_letters_outside(boxes[0].text, {m_folder.string(), "File.txt"}).empty())
            return 6;
        return player.window<Form1>().gameActive() ? 5 : 0;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(GameTest, ALineTooLongForTheCountersIsNeverDrawn) {
    std::string huge = "κ";
    // With its two ends the line has 40002 characters, more than the 32767 that the 16-bit word
    // length and positions of Form1 can hold. All its letters are Greek, so its length alone must
    // rule it out.
    for (int i = 0; i < 40000; ++i) huge += "α";
    huge += "ς";
    for (float r : {0.0f, 0.5f, 0.99f}) {
        SCOPED_TRACE(r);
        // The long line stands first and last, so if it were counted, r = 0 and r = 0.99 would
        // both land on it.
        new_game({huge, "καλος", huge}, r);
        EXPECT_EQ(window().wantedWord(), "ΚΑΛΟΣ");
        EXPECT_FALSE(driver.ended());
    }
}

TEST_F(GameTest, ExitUnloadsTheWindow) {
    driver.start();
    ASSERT_TRUE(driver.click("Command1"));
    EXPECT_TRUE(driver.ended());
}

}  // namespace
}  // namespace gallix_frames::testing
