// The word-bank game played through the driver: new game, letters, progress line, gallows, end boxes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "surface/testing/child_process.h"
#include "surface/testing/driver.h"

namespace gallix_words::testing {
namespace {

using surface::EntryKind;
using surface::testing::BoxRecord;
using surface::testing::Driver;

// Holds one driver with its own game window. Tests that run several cases swap a fresh driver into
// the member, so the helpers below act on the current case's window.
class GameTest : public WordBankTest {
protected:
    Driver driver = Driver::of<Form1>();
    Form1& window() { return driver.window<Form1>(); }

    // The number must be pushed before the click, because New Game takes it to pick the word: r
    // times the count of playable words, rounded down, is the place in the bank. With two words,
    // 0.4 gives place 0 and 0.5 gives place 1.
    void new_game(float r) {
        driver.random().push(r);
        ASSERT_TRUE(driver.click("cmdNewGame"));
    }
    // Clicks the letter buttons of the given letters, in order.
    void play(const std::string& letters) {
        // The letters must be capitals, since the button index is the distance from A: C gives 2.
        for (char c : letters) EXPECT_TRUE(driver.click("cmdLetter", c - 'A')) << c;
    }
    std::string progress() { return driver.caption("lblProgress"); }
};

// No bank is written and no game started here, so this checks the window just as it opens.
TEST_F(GameTest, WindowAsDesigned) {
    driver.start();
    auto& form = driver.form();
    EXPECT_EQ(form.caption(), "Gallix, eis tin varvarikin Hangman by Mirovel");
    EXPECT_EQ(form.client_width(), 7980);
    EXPECT_EQ(form.client_height(), 7140);
    EXPECT_FALSE(form.min_button());
    EXPECT_FALSE(form.max_button());
    EXPECT_EQ(form.back_colour(), 0x8000000Du);
    for (int i = 0; i < 26; ++i) {
        auto& button = driver.control("cmdLetter", i);
        SCOPED_TRACE(i);
        EXPECT_EQ(button.caption(), std::string(1, static_cast<char>('A' + i)));
        // Nine buttons stand in a row. K has index 10, which is column 1 of row 1, so its left
        // edge is 360 + 840 = 1200 and its top is 5400 + 600 = 6000. The last row holds the
        // remaining eight.
        EXPECT_EQ(button.bounds(), (surface::Bounds{360.0 + 840 * (i % 9), 5400.0 + 600 * (i / 9), 615, 375}));
        EXPECT_TRUE(button.visible());
        EXPECT_EQ(button.back_colour(), 0x00FFC0FFu);
    }
    struct Designed {
        const char* name;
        const char* caption;
        surface::Bounds bounds;
        surface::Colour background;
        double font_points;
    };
    const Designed designed[] = {
        {"cmdNewGame", "New Game", {5880, 360, 1575, 855}, 0x00C0FFC0, 12},
        {"cmdAddNewWord", "Add a new word", {5880, 1560, 1575, 855}, 0x00C0FFFF, 12},
        {"cmdExit", "Exit", {5880, 2880, 1575, 855}, 0x008080FF, 12},
        {"lblProgress", "", {360, 4320, 7335, 615}, 0x0080FF80, 24},
        {"picGallix", "", {360, 240, 4695, 3615}, 0x00C0E0FF, 8.25},
    };
    for (const Designed& d : designed) {
        SCOPED_TRACE(d.name);
        const auto& control = driver.control(d.name);
        EXPECT_EQ(control.caption(), d.caption);
        EXPECT_EQ(control.bounds(), d.bounds);
        EXPECT_EQ(control.back_colour(), d.background);
        EXPECT_EQ(control.font().face, "MS Sans Serif");
        EXPECT_EQ(control.font().size_points, d.font_points);
        // Only the picture box has size 8.25 and is not bold; the others, at 12 and 24 points,
        // must all be bold.
        EXPECT_EQ(control.font().bold, d.font_points > 8.25);
        EXPECT_EQ(control.font().charset, 161);
        // The cast is valid only for command buttons, so the kind is checked first; the table also
        // holds a label and a picture box.
        if (control.kind() == surface::ControlKind::CommandButton) {
            EXPECT_EQ(static_cast<const surface::CommandButton&>(control).style(), surface::ButtonStyle::Graphical);
        }
    }
    EXPECT_EQ(driver.control_as<surface::CommandButton>("cmdLetter", 7).style(), surface::ButtonStyle::Graphical);
    EXPECT_EQ(driver.control("cmdLetter", 7).font(), surface::Font{});
    EXPECT_EQ(form.start_position(), surface::StartPosition::WindowsDefault);
    EXPECT_EQ(driver.control_as<surface::PictureBox>("picGallix").border_style(), surface::BorderStyle::FixedSingle);
    // Before the first New Game there are no blanks and not even the gallows.
    EXPECT_EQ(progress(), "");
    EXPECT_TRUE(driver.drawing("picGallix").empty());
}

struct PlayCase {
    const char* name;
    std::string bank;
    float r;
    std::string target;
    std::string letters;
    // The progress line expected after each letter, looked up by the letter's position, so there
    // must be an entry for each character of letters.
    std::vector<std::string> progress_after_each;
    std::vector<std::string> titles;  // boxes shown by the whole sequence
    int wrong_guesses;
};

TEST_F(GameTest, PlaysWordsToTheirEnd) {
    // In the progress line an unfound character takes three places, a blank on each side of the
    // underscore, and a found one stands bare. HANGMAN after A is therefore three-place H, bare A,
    // three-place N, G and M, bare A and three-place N.
    const std::vector<PlayCase> cases = {
        {"hangman, A and N found", "HANGMAN\r\n", 0.0f, "HANGMAN", "AN",
         {" _ A _  _  _ A _ ", " _ AN _  _ AN"}, {}, 0},
        {"repeated letters, won after four", "LETTER", 0.0f, "LETTER", "TLER",
         {" _  _ TT _  _ ", "L _ TT _  _ ", "LETTE _ ", "LETTER"}, {"Victory"}, 0},
        {"blank inside stays a blank", "NEW YORK\r\n", 0.0f, "NEW YORK", "NEWYORK",
         {"N _  _  _  _  _  _  _ ", "NE _  _  _  _  _  _ ", "NEW _  _  _  _  _ ", "NEW _ Y _  _  _ ",
          "NEW _ YO _  _ ", "NEW _ YOR _ ", "NEW _ YORK"}, {"Victory"}, 0},
        {"lower case plays upper-cased", "cat\r\ndog\r\n", 0.4f, "CAT", "XCAT",
         {" _  _  _ ", "C _  _ ", "CA _ ", "CAT"}, {"Victory"}, 1},
        {"r picks the second of two", "CAT\r\nDOG\r\n", 0.5f, "DOG", "DOG",
         {"D _  _ ", "DO _ ", "DOG"}, {"Victory"}, 0},
        {"digits only: every letter is wrong", "123\r\n", 0.0f, "123", "ABCDEFG",
         {" _  _  _ ", " _  _  _ ", " _  _  _ ", " _  _  _ ", " _  _  _ ", " _  _  _ ", " _  _  _ "},
         {"LOSER", "Krimeni Leksi"}, 7},
        {"an accented letter needs its plain letter", "caf\xC3\xA9\n", 0.0f, "CAF\xC3\x89", "EFCA",
         {" _  _  _ \xC3\x89", " _  _ F\xC3\x89", "C _ F\xC3\x89", "CAF\xC3\x89"}, {"Victory"}, 0},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        write_bank(c.bank);
        Driver fresh = Driver::of<Form1>();
        // The swap puts the new window behind driver, so new_game, play, progress and window all
        // reach it. The previous case's window goes away with fresh at the end of the pass, and no
        // box or guess carries over.
        std::swap(driver, fresh);
        driver.start();
        new_game(c.r);
        EXPECT_EQ(window().TargetWord(), c.target);
        for (size_t i = 0; i < c.letters.size(); ++i) {
            // Letters go in one at a time so that the progress line can be compared after each of
            // them.
            play(c.letters.substr(i, 1));
            EXPECT_EQ(progress(), c.progress_after_each[i]) << "after " << c.letters[i];
        }
        std::vector<std::string> titles;
        for (const BoxRecord& box : driver.host().boxes()) titles.push_back(box.title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(window().WrongGuesses(), c.wrong_guesses);
        // The first case stops with letters still hidden, so it shows no box and its game must
        // still be running; the others end in a win or a loss.
        EXPECT_EQ(window().GameActive(), c.titles.empty()) << "a game ends with its boxes";
    }
}

TEST_F(GameTest, NewGameCountsBlanksAndLettersByCharacterNotByte) {
    // Letters outside A to Z take two bytes here; each is still one blank, and an accented
    // Latin letter is a letter to find while a Greek one or ß is not.
    const struct {
        const char* bank;
        const char* progress;
        // How many different letters must be found. In the third case the word is A, ß and two É
        // once upper-cased: four characters and four blanks, but only A and É count, so 2.
        int distinct;
    } cases[] = {
        {"caf\xC3\xA9\r\n", " _  _  _  _ ", 4},
        {"\xCE\xA9mega\r\n", " _  _  _  _  _ ", 4},
        {"a\xC3\x9F\xC3\x89\xC3\xA9\r\n", " _  _  _  _ ", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        write_bank(c.bank);
        Driver fresh = Driver::of<Form1>();
        std::swap(driver, fresh);
        driver.start();
        new_game(0.0f);
        EXPECT_EQ(progress(), c.progress);
        EXPECT_EQ(window().DistinctLetters(), c.distinct);
    }
}

TEST_F(GameTest, NewGameStartsWithOneBlankPerCharacterAndTheEmptyGallows) {
    // The space and the digit each get a blank, which makes four, but only G and O are letters to
    // find, which makes two.
    write_bank("GO 2\r\n");
    driver.start();
    new_game(0.0f);
    EXPECT_EQ(progress(), " _  _  _  _ ");
    EXPECT_EQ(window().DistinctLetters(), 2);
    EXPECT_EQ(window().FoundLetters(), 0);
    EXPECT_TRUE(window().GameActive());
    EXPECT_TRUE(window().LetterToFind('G' - 'A'));
    // Letter indexes run from 0 for A to 25 for Z; 26 lies just past the end and must be answered
    // with false.
    EXPECT_FALSE(window().LetterToFind(26));
    const auto drawing = driver.drawing("picGallix");
    ASSERT_EQ(drawing.size(), 4u);
    // Each row is x1, y1, x2, y2: the ground, the post, the beam and the short rope, which ends at
    // 9.5, where the top of the head will touch it.
    const double expected[4][4] = {{0, 0, 4, 0}, {2, 0, 2, 10}, {2, 10, 6, 10}, {6, 10, 6, 9.5}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawing[i].kind, EntryKind::Line);
        EXPECT_NEAR(drawing[i].x1, expected[i][0], 1e-9);
        EXPECT_NEAR(drawing[i].y1, expected[i][1], 1e-9);
        EXPECT_NEAR(drawing[i].x2, expected[i][2], 1e-9);
        EXPECT_NEAR(drawing[i].y2, expected[i][3], 1e-9);
    }
    // y grows upwards: the ground lies near the bottom of the picture.
    const auto& surface = driver.surface_of("picGallix");
    EXPECT_GT(surface.to_twips_y(0), surface.to_twips_y(10));
}

TEST_F(GameTest, SevenWrongGuessesDrawTheFigureInOrderAndLose) {
    // The word holds none of the letters A to G, so all seven guesses below are wrong.
    write_bank("ZZZ\r\n");
    driver.start();
    new_game(0.0f);
    struct Stage {
        EntryKind kind;
        // For the head, x1 and y1 are the centre and the last two numbers are not compared; its
        // radius of 0.5 is checked instead. Centre 9 and radius 0.5 put its top at 9.5, on the
        // rope, and its bottom at 8.5, where the body starts.
        double x1, y1, x2, y2;
    };
    const Stage stages[7] = {
        {EntryKind::Ellipse, 6, 9, 0, 0}, {EntryKind::Line, 6, 8.5, 6, 6.5}, {EntryKind::Line, 6, 6.5, 5, 7.5},
        {EntryKind::Line, 6, 6.5, 7, 7.5}, {EntryKind::Line, 6, 6.5, 6, 4},  {EntryKind::Line, 6, 4, 5, 2.5},
        {EntryKind::Line, 6, 4, 7, 2.5},
    };
    std::vector<std::string> seen;
    // The handler runs inside the click that opens the box, which is the only way to see the
    // window's state before that click has finished.
    driver.host().on_box = [&](const BoxRecord& box) {
        // While the loss boxes show, the figure is complete and the game is already over.
        EXPECT_FALSE(window().GameActive());
        EXPECT_EQ(driver.drawing("picGallix").size(), 11u);
        // G is the seventh wrong letter; its button goes away only after both loss boxes are
        // closed, as the check after the loop shows.
        EXPECT_TRUE(driver.visible("cmdLetter", 'G' - 'A'));
        EXPECT_FALSE(driver.click("cmdNewGame")) << "no click is taken while a box is open";
        seen.push_back(box.title + ": " + box.text);
    };
    const std::string wrong = "ABCDEFG";
    for (int s = 0; s < 7; ++s) {
        SCOPED_TRACE(s + 1);
        play(wrong.substr(static_cast<size_t>(s), 1));
        const auto drawing = driver.drawing("picGallix");
        // The four gallows lines are there from the start and each wrong letter adds one entry: 5
        // after the first and 11 after the seventh.
        ASSERT_EQ(drawing.size(), static_cast<size_t>(5 + s));
        const auto& last = drawing.back();
        EXPECT_EQ(last.kind, stages[s].kind);
        EXPECT_NEAR(last.x1, stages[s].x1, 1e-9);
        EXPECT_NEAR(last.y1, stages[s].y1, 1e-9);
        if (last.kind == EntryKind::Ellipse) {
            EXPECT_NEAR(last.radius_x, 0.5, 1e-9);
        } else {
            EXPECT_NEAR(last.x2, stages[s].x2, 1e-9);
            EXPECT_NEAR(last.y2, stages[s].y2, 1e-9);
        }
    }
    // The order matters: the loss is announced first, and the word is given away in a second box.
    EXPECT_EQ(seen, (std::vector<std::string>{"LOSER: Sigxaritiria, XASATE!!", "Krimeni Leksi: ZZZ"}));
    EXPECT_FALSE(driver.visible("cmdLetter", 'G' - 'A'));
    // The missing word is told only in the box; the progress line keeps its blanks.
    EXPECT_EQ(progress(), " _  _  _ ");
    // After the loss a letter only hides its button.
    driver.host().on_box = nullptr;
    // Z is the one letter of the word, so if the finished game still counted guesses, this would
    // fill the line and show a victory.
    play("Z");
    EXPECT_FALSE(driver.visible("cmdLetter", 'Z' - 'A'));
    EXPECT_EQ(progress(), " _  _  _ ");
    EXPECT_EQ(driver.drawing("picGallix").size(), 11u);
    EXPECT_EQ(driver.host().boxes().size(), 2u);
}

TEST_F(GameTest, VictoryShowsWhileTheLastButtonIsStillVisible) {
    // The hyphen is not a letter to find, so the word is won with A and B while the hyphen still
    // shows as a blank.
    write_bank("A-B\r\n");
    driver.start();
    new_game(0.0f);
    play("C");
    // Counting the boxes proves that the checks inside the handler ran; without a box they would
    // be passed over silently.
    int boxes = 0;
    driver.host().on_box = [&](const BoxRecord& box) {
        ++boxes;
        EXPECT_EQ(box.text, "Megale to vrikes!!");
        EXPECT_EQ(box.title, "Victory");
        EXPECT_EQ(progress(), "A _ B");
        EXPECT_TRUE(driver.visible("cmdLetter", 1));
        EXPECT_FALSE(window().GameActive());
    };
    // A leaves the game running and B wins it, so the handler must see B's button, index 1, still
    // visible.
    play("AB");
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(driver.visible("cmdLetter", 1));
    // A game won after one wrong guess keeps the head and nothing more.
    EXPECT_EQ(driver.drawing("picGallix").size(), 5u);
    // D is not in the word, yet after the win it must leave the count at the one wrong guess made
    // with C.
    play("D");
    EXPECT_FALSE(driver.visible("cmdLetter", 3));
    EXPECT_EQ(window().WrongGuesses(), 1);
}

TEST_F(GameTest, LetterBeforeTheFirstGameOnlyHidesItsButton) {
    write_bank("CAT\r\n");
    driver.start();
    play("Q");
    EXPECT_FALSE(driver.visible("cmdLetter", 'Q' - 'A'));
    EXPECT_EQ(progress(), "");
    EXPECT_TRUE(driver.drawing("picGallix").empty());
    EXPECT_TRUE(driver.host().boxes().empty());
    // Q was hidden without a game, and starting one must bring the button back.
    new_game(0.0f);
    EXPECT_TRUE(driver.visible("cmdLetter", 'Q' - 'A'));
}

TEST_F(GameTest, NewGameInTheMiddleStartsAfresh) {
    write_bank("CAT\r\nDOG\r\n");
    driver.start();
    new_game(0.0f);
    // C is found and X and Y are wrong, so the word, the counts, the buttons and the drawing all
    // have something to reset.
    play("CXY");
    // With two words, 0.9 gives 1.8, which rounds down to place 1, DOG.
    new_game(0.9f);
    EXPECT_EQ(window().TargetWord(), "DOG");
    EXPECT_EQ(window().WrongGuesses(), 0);
    EXPECT_EQ(window().FoundLetters(), 0);
    EXPECT_FALSE(window().LetterGuessed('C' - 'A'));
    EXPECT_EQ(progress(), " _  _  _ ");
    // The two figure parts drawn for X and Y are gone and only the gallows is left.
    EXPECT_EQ(driver.drawing("picGallix").size(), 4u);
    for (int i = 0; i < 26; ++i) EXPECT_TRUE(driver.visible("cmdLetter", i)) << i;
}

TEST_F(GameTest, ExitEndsAtOnceWithoutAMessage) {
    write_bank("CAT\r\n");
    driver.start();
    new_game(0.0f);
    play("C");
    EXPECT_TRUE(driver.click("cmdExit"));
    EXPECT_TRUE(driver.ended());
    EXPECT_TRUE(driver.host().boxes().empty());
    // Once the game has ended, no further click is taken.
    EXPECT_FALSE(driver.click("cmdLetter", 0));
}

TEST_F(GameTest, BlankEntriesAreNeverDrawn) {
    // Of the six lines only CAT and DOG count. The draw is scaled to these two, so 0.49 gives 0.98
    // and still CAT, while 0.5 gives exactly 1 and DOG. Were blank lines counted, 0.0 would draw
    // the empty first line.
    write_bank("\r\n   \r\nCAT\r\n\r\nDOG\r\n\r\n");
    driver.start();
    const std::pair<float, const char*> draws[] = {{0.0f, "CAT"}, {0.49f, "CAT"}, {0.5f, "DOG"}, {0.999f, "DOG"}};
    for (const auto& [r, word] : draws) {
        SCOPED_TRACE(r);
        new_game(r);
        EXPECT_EQ(window().TargetWord(), word);
    }
}

TEST_F(GameTest, WordBankLongerThanASixteenBitCounterIsReadWhole) {
    std::string bytes;
    // A signed sixteen-bit counter ends at 32767, so 40000 words go well past it.
    for (int i = 1; i <= 40000; ++i) bytes += "W" + std::to_string(i) + "\r\n";
    write_bank(bytes);
    driver.start();
    // 0.99999 times 40000 is about 39999.6, which rounds down to place 39999, the last word.
    new_game(0.99999f);
    EXPECT_EQ(window().TargetWord(), "W40000");
    new_game(0.0f);
    EXPECT_EQ(window().TargetWord(), "W1");
}

struct UnplayableCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // bank's path as their argument.
    void (*prepare)(const std::filesystem::path& bank);
    // The reason and the advice are pieces that must occur in the box's text, not the whole text.
    const char* reason;
    const char* advice;
};

TEST_F(GameTest, UnplayableWordBankLeavesTheGameAsItWas) {
    const UnplayableCase cases[] = {
        {"missing", [](const std::filesystem::path& bank) { std::filesystem::remove(bank); }, "does not exist",
         "Add a new word"},
        {"empty", [](const std::filesystem::path& bank) { std::ofstream(bank, std::ios::binary); }, "is empty",
         "Add a new word"},
        {"blank lines only",
         [](const std::filesystem::path& bank) { std::ofstream(bank, std::ios::binary) << "\r\n  \r\n"; },
         "holds only blank lines", "Add a new word"},
        {"a folder",
         [](const std::filesystem::path& bank) {
             // The file written for the running game has to go first, because a folder cannot be
             // created under a name that a file holds.
             std::filesystem::remove(bank);
             std::filesystem::create_directory(bank);
         },
         "is not a plain file", "Move it out of the way"},
    };
    for (const UnplayableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever lies at the bank's path, file or folder, so that write_bank can put a
        // plain file there.
        std::filesystem::remove_all(bank());
        write_bank("CAT\r\n");
        Driver fresh = Driver::of<Form1>();
        std::swap(driver, fresh);
        driver.start();
        new_game(0.0f);
        // One found and one wrong letter give the running game a progress line, a count, hidden
        // buttons and a figure part that the failed New Game must leave alone.
        play("CQ");
        const auto drawing_before = driver.drawing("picGallix").size();
        // The bank is spoiled only now, after a game has begun from a good one; New Game reads it
        // again and meets the fault.
        c.prepare(bank());
        driver.random().push(0.0f);
        EXPECT_TRUE(driver.click("cmdNewGame"));
        EXPECT_FALSE(driver.ended());
        const auto boxes = driver.host().take_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        // The box must name the bank twice: by the path the game uses for it and by the place
        // where it really lies on this machine.
        EXPECT_NE(boxes[0].text.find("C:\\Words.dat"), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(bank().string()), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.reason), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.advice), std::string::npos) << boxes[0].text;
        EXPECT_EQ(boxes[0].icon, surface::MessageIcon::Stop);
        EXPECT_EQ(window().TargetWord(), "CAT");
        EXPECT_EQ(progress(), "C _  _ ");
        EXPECT_EQ(window().WrongGuesses(), 1);
        EXPECT_TRUE(window().GameActive());
        EXPECT_FALSE(driver.visible("cmdLetter", 'Q' - 'A'));
        EXPECT_EQ(driver.drawing("picGallix").size(), drawing_before);
        std::filesystem::remove_all(bank());
    }
}

TEST_F(GameTest, UnreadableWordBankIsReportedAndTheGameGoesOn) {
    write_bank("CAT\r\n");
    std::filesystem::permissions(bank(), std::filesystem::perms::none);
    // Permissions do not bind root, so the player is an ordinary user in a child process.
    const int code = surface::testing::run_in_child([] {
        // The change of user comes before the window is made and the bank is read, since root
        // could read the file despite its permissions. Each later return value marks a different
        // failed check, and 0 means that all passed.
        if (!surface::testing::become_ordinary_user()) return 10;
        Driver player = Driver::of<Form1>();
        player.start();
        player.random().push(0.0f);
        if (!player.click("cmdNewGame") || player.ended()) return 1;
        const auto boxes = player.host().boxes();
        if (boxes.size() != 1) return 2;
        if (boxes[0].text.find("C:\\Words.dat") == std::string::npos) return 3;
        if (boxes[0].text.find("permission denied") == std::string::npos) return 4;
        if (boxes[0].text.find("readable") == std::string::npos) return 5;
        // No game was running before, so the failed New Game must not leave one active.
        return player.window<Form1>().GameActive() ? 6 : 0;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(GameTest, AddedWordCanBePickedFromTheNextGame) {
    write_bank("CAT\r\n");
    driver.start();
    new_game(0.0f);
    // The answer is laid ready before the click, because the click itself opens the input box. The
    // blanks around the word and its small letters are there to show that it is later drawn as
    // TIGER.
    driver.host().answer_input("  tiger ");
    EXPECT_TRUE(driver.click("cmdAddNewWord"));
    // Adding a word leaves the game in progress on its old word.
    EXPECT_EQ(window().TargetWord(), "CAT");
    // CAT and TIGER are the two playable words, so 0.99 gives 1.98 and place 1, the new one.
    new_game(0.99f);
    EXPECT_EQ(window().TargetWord(), "TIGER");
    const auto boxes = driver.host().boxes();
    // The input box is the only one: a word that was stored brings no message.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxRecord::Kind::Input);
    EXPECT_EQ(boxes[0].title, "Nea Leksi!");
    EXPECT_EQ(boxes[0].text, "Dose nea leksi:\r\nKseni ennoeitai!!\r\nKai fisika me CapsLock!");
}

}  // namespace
}  // namespace gallix_words::testing
