// Which lines of "words.txt" can make a game, and how much of the file is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallix_board/tests/word_folder_fixture.h"
#include "gallix_board/word_file.h"
#include "surface/files/result.h"

namespace gallix_board::testing {
namespace {

// The limit counts letters, not bytes: "Θαλασσινος" has 10 letters in 20 bytes of UTF-8 and
// passes.
TEST(IsPlayable, OnlyOneToTenGreekLetters) {
    struct Case {
        const char* line;
        bool playable;
    };
    const Case cases[] = {
        {"Αθηνα", true},
        {"Σοφος", true},
        {"Α", true},
        {"Καλημερας", true},          // 9
        {"Θαλασσινος", true},         // 10
        {"Θαλασσινους", false},       // 11: could never be completed
        {"", false},                  // nothing to guess
        {" Αθηνα", false},            // a blank no button fills
        {"Αθηνα ", false},
        {"Νεα Υορκη", false},
        {"Άρης", true},               // accents are matched by their plain letter
        {"αρης", true},               // small first letter
        {"ΑΘΗΝΑ", true},              // capitals inside
        {"Πλυντήριο", true},
        {"Ϊϋΐΰ", true},
        {"Athens", false},            // Latin
        {"Αθηνα2", false},
        {"Αθη-να", false},
        {"\xC2\xB5\xCE\xBF", false},  // the micro sign is not the letter μ
        {"Α\xCE\x87", false},         // ano teleia
    };
    for (const Case& c : cases) {
        // Names the line in a failure message, since EXPECT_EQ alone would show only two booleans.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(is_playable(c.line), c.playable);
    }
}

using ReadTest = WordFolderTest;

TEST_F(ReadTest, KeepsThePlayableLinesOfTheFirstHundred) {
    std::vector<std::string> lines;
    for (int i = 0; i < 99; ++i) lines.push_back(i % 2 ? "Αβ" : "");
    lines.push_back("Ωμεγα");   // line 100
    lines.push_back("Πεμπτο");  // line 101: never read
    write_lines(lines);
    auto read = read_word_file();
    ASSERT_TRUE(read.ok());
    // Lines that cannot be played count as read too, so this is 100 although only 50 words are
    // kept.
    EXPECT_EQ(read.value().lines_read, 100);
    // An ASSERT, because the next line indexes element 49 and would run past the end of a shorter
    // list.
    ASSERT_EQ(read.value().playable.size(), 50u);
    EXPECT_EQ(read.value().playable[49], "Ωμεγα");
}

// Whatever the file's encoding, the words come back as UTF-8 with their accents kept; the plain
// letter matters only for matching a button.
TEST_F(ReadTest, WordsKeepTheirOwnCharactersInEitherEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> playable;
    };
    const std::vector<Case> cases = {
        {"Windows-1253, CR LF", "\xC1\xE8\xE7\xED\xE1\r\n\xA2\xF1\xE7\xF2\r\n", {"Αθηνα", "Άρης"}},
        {"UTF-8 without a last line end", "Αθηνα\nΆρης", {"Αθηνα", "Άρης"}},
        {"only a line end", "\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(c.bytes);
        auto read = read_word_file();
        // A file without a playable line is still a successful reading with an empty list, not an
        // error.
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().playable, c.playable);
    }
}

// The first result is held while the file is rewritten and read again, so a list that pointed into
// a buffer reused by the next reading would fail here.
TEST_F(ReadTest, AListStillHeldKeepsItsWordsWhenTheFileChanges) {
    write_lines({"Αθηνα", "Άρης"});
    auto first = read_word_file();
    ASSERT_TRUE(first.ok());
    write_lines({"Ωμεγα"});
    auto second = read_word_file();
    ASSERT_TRUE(second.ok());
    // The extra parentheses are needed: without them the macro would take the comma between the
    // two words as separating its own arguments.
    EXPECT_EQ(first.value().playable, (std::vector<std::string>{"Αθηνα", "Άρης"}));
    EXPECT_EQ(second.value().playable, std::vector<std::string>{"Ωμεγα"});
}

// Nothing is written first, and the fixture's folder starts without the file. The error carries
// the relative name, not a full path.
TEST_F(ReadTest, MissingFileIsAnErrorNamingIt) {
    auto read = read_word_file();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, surface::FileErrorKind::NotFound);
    EXPECT_EQ(read.error().path, "words.txt");
}

}  // namespace
}  // namespace gallix_board::testing
