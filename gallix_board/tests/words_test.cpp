// Which lines of "words.txt" can make a game, how much of the file is read, and the word each random number draws.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gallix_board/tests/word_folder_fixture.h"
#include "gallix_board/words.h"
#include "surface/files/result.h"

namespace gallix_board::testing {
namespace {

using surface::NoWord;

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
        SCOPED_TRACE(c.line);
        EXPECT_EQ(is_playable(c.line), c.playable);
    }
}

// Every word of a reading in file order, each drawn by an r in the middle of its share.
std::vector<std::string> drawn_in_order(const Words& words) {
    std::vector<std::string> drawn;
    const double count = static_cast<double>(words.size());
    for (std::size_t k = 0; k < words.size(); ++k) drawn.push_back(words.draw(static_cast<float>((k + 0.5) / count)));
    return drawn;
}

using ReadTest = WordFolderTest;

TEST_F(ReadTest, KeepsThePlayableLinesOfTheFirstHundred) {
    std::vector<std::string> lines;
    for (int i = 0; i < 99; ++i) lines.push_back(i % 2 ? "Αβ" : "");
    lines.push_back("Ωμεγα");   // line 100
    lines.push_back("Πεμπτο");  // line 101: never read
    write_lines(lines);
    auto read = Words::read();
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value().size(), 50u);
    EXPECT_EQ(read.value().shortage(), std::nullopt);
    EXPECT_EQ(read.value().draw(0.99999994f), "Ωμεγα");
}

TEST_F(ReadTest, WordsKeepTheirOwnCharactersInEitherEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> playable;
        std::optional<NoWord> shortage;
    };
    const std::vector<Case> cases = {
        {"Windows-1253, CR LF", "\xC1\xE8\xE7\xED\xE1\r\n\xA2\xF1\xE7\xF2\r\n", {"Αθηνα", "Άρης"}, std::nullopt},
        {"UTF-8 without a last line end", "Αθηνα\nΆρης", {"Αθηνα", "Άρης"}, std::nullopt},
        {"only a line end", "\r\n", {}, NoWord::NothingPlayable},
        {"nothing at all", "", {}, NoWord::NoLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(c.bytes);
        auto read = Words::read();
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().shortage(), c.shortage);
        EXPECT_EQ(drawn_in_order(read.value()), c.playable);
    }
}

// Word floor(r x count) + 1: the floor, not the nearest, decides, right up to each share's edge.
TEST_F(ReadTest, EachRandomNumberDrawsTheWordOfItsShare) {
    write_lines({"Αλφα", "Βητα", "", "Γαμμα", "Δελτα"});
    auto read = Words::read();
    ASSERT_TRUE(read.ok());
    struct Case {
        float r;
        const char* word;
    };
    const Case cases[] = {
        {0.0f, "Αλφα"},        {0.2499999f, "Αλφα"},  {0.25f, "Βητα"},        {0.375f, "Βητα"},
        {0.5f, "Γαμμα"},       {0.7499999f, "Γαμμα"}, {0.75f, "Δελτα"},       {0.99999994f, "Δελτα"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(read.value().draw(c.r), c.word);
    }
}

TEST_F(ReadTest, AListStillHeldKeepsItsWordsWhenTheFileChanges) {
    write_lines({"Αθηνα", "Άρης"});
    auto first = Words::read();
    ASSERT_TRUE(first.ok());
    write_lines({"Ωμεγα"});
    auto second = Words::read();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(drawn_in_order(first.value()), (std::vector<std::string>{"Αθηνα", "Άρης"}));
    EXPECT_EQ(drawn_in_order(second.value()), std::vector<std::string>{"Ωμεγα"});
}

TEST_F(ReadTest, MissingFileIsAnErrorNamingIt) {
    auto read = Words::read();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, surface::FileErrorKind::NotFound);
    EXPECT_EQ(read.error().path, "words.txt");
}

}  // namespace
}  // namespace gallix_board::testing
