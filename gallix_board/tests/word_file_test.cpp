// Which lines of "words.txt" can make a game, and how much of the file is read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gallix_board/tests/word_folder_fixture.h"
#include "gallix_board/word_file.h"
#include "surface/code_page.h"
#include "surface/result.h"
#include "surface/testing/generated_words.h"
#include "surface/text.h"
#include "surface/text_file.h"

namespace gallix_board::testing {
namespace {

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

// The rule one character at a time through the text functions, as the game first judged it:
// the judgement that reads the Greek letters in place must agree with it on every line.
bool playable_by_characters(std::string_view line) {
    const long n = surface::text::length(line);
    if (n < 1 || n > slot_count) return false;
    for (long i = 1; i <= n; ++i) {
        const std::string character = surface::text::char_at(line, i);
        std::size_t pos = 0;
        const char32_t c = surface::utf8::next(character, pos);
        const char32_t base = surface::text::base_letter(c);
        if (c < U'\u0386' || c > U'\u03CE' || base < U'Α' || base > U'Ω' || base == U'\u03A2') return false;
    }
    return true;
}

TEST(IsPlayable, SameJudgementAsCharacterByCharacter) {
    std::vector<std::string> odd = {"\xCE", "\xCF", "\xCE" "a", "\xCE\xCE\xB1", "\xCF\xC0", "\xCE\xB1\xCE",
                                    "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF", " "};
    // Every character below U+0800, the Greek block among them with its accents and signs.
    for (char32_t c = 1; c < 0x800; ++c) odd.push_back(surface::utf8::from_char(c));
    std::vector<std::string> lines;
    for (const std::string& c : odd) {
        // Alone, first, last, and where it makes the tenth and the eleventh character.
        for (const std::string& line : {c, c + "α", "Αθηνα" + c, "Θαλασσιν" + c, "Θαλασσινο" + c, "Θαλασσινος" + c})
            lines.push_back(line);
    }
    // The lines of generated word files, with their accents, signs and overlong words.
    for (const std::string& line : surface::testing::generated_lines(2000, 4)) lines.push_back(line);

    for (const std::string& line : lines) {
        SCOPED_TRACE(::testing::PrintToString(line));
        EXPECT_EQ(is_playable(line), playable_by_characters(line));
    }
}

// The code-page bytes are judged where they lie: the same verdict as decoding the line first,
// for every byte alone, first, inside and last, at the lengths around the ten slots, and for
// the lines of generated files.
TEST(BytesPlayable, CodePageBytesJudgedAsTheirDecodedLine) {
    std::vector<std::string> lines = {""};
    for (int b = 0; b < 256; ++b) {
        const std::string c(1, static_cast<char>(b));
        for (const std::string& line : {c, c + "\xE1", "\xE1" + c, "\xE1" + c + "\xE1", std::string(8, '\xE1') + c,
                                        std::string(9, '\xE1') + c, std::string(10, '\xE1') + c})
            lines.push_back(line);
    }
    for (const std::string& line : surface::testing::generated_lines(2000, 5)) {
        if (auto bytes = surface::cp1253::encode_text(line)) lines.push_back(*bytes);
    }
    for (const std::string& raw : lines) {
        SCOPED_TRACE(::testing::PrintToString(raw));
        const bool expected = is_playable(surface::decode_line(raw, surface::Encoding::Windows1253));
        EXPECT_EQ(bytes_playable(raw, surface::Encoding::Windows1253), expected);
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
    EXPECT_EQ(read.value().lines_read, 100);
    ASSERT_EQ(read.value().playable.size(), 50u);
    EXPECT_EQ(read.value().playable[49], "Ωμεγα");
}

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
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().playable.strings(), c.playable);
    }
}

// The playable words of the file as it is now, from the whole file read and decoded line by line.
std::vector<std::string> playable_when_decoded() {
    auto read = surface::read_text_file(word_file_path);
    EXPECT_TRUE(read.ok());
    std::vector<std::string> playable;
    if (!read.ok()) return playable;
    const std::vector<std::string>& lines = read.value().lines;
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(lines_used); ++i)
        if (is_playable(lines[i])) playable.push_back(lines[i]);
    return playable;
}

TEST_F(ReadTest, EachReadingGivesTheWordsOfTheFileAsItIsThen) {
    // New Game after New Game on one file, which sometimes stays and sometimes changes: a
    // change of one byte, of the encoding only, of the line ends only, or of the size.
    const std::vector<std::string> files = {
        "\xC1\xE8\xE7\xED\xE1\r\n\xA2\xF1\xE7\xF2\r\n",  // Αθηνα, Άρης
        "\xC1\xE8\xE7\xED\xE1\r\n\xA2\xF1\xE7\xF2\r\n",
        "\xC1\xE8\xE7\xED\xE1\r\n\xA2\xF1\xE7\x31\r\n",  // the last letter of Άρης made a digit
        "\xC1\xE8\xE7\xED\xE1\r\r\xA2\xF1\xE7\xF2\r\n",  // a blank line between
        "Αθηνα\nΆρης",
        "Αθηνα\nΆρης",
        "",
        "",
        "\xEF\xBB\xBF\xC1\r\n",  // a byte-order mark, then a byte that is not UTF-8
        "\xC1\xE8\xE7\xED\xE1\r\n\xA2\xF1\xE7\xF2\r\n",
    };
    for (std::size_t step = 0; step < files.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        write_bytes(files[step]);
        auto read = read_word_file();
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().playable.strings(), playable_when_decoded());
    }
}

TEST_F(ReadTest, AListStillHeldKeepsItsWordsWhenTheFileChanges) {
    write_lines({"Αθηνα", "Άρης"});
    auto first = read_word_file();
    ASSERT_TRUE(first.ok());
    write_lines({"Ωμεγα"});
    auto second = read_word_file();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(first.value().playable.strings(), (std::vector<std::string>{"Αθηνα", "Άρης"}));
    EXPECT_EQ(second.value().playable.strings(), std::vector<std::string>{"Ωμεγα"});
}

TEST_F(ReadTest, MissingFileIsAnErrorNamingIt) {
    auto read = read_word_file();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, surface::FileErrorKind::NotFound);
    EXPECT_EQ(read.error().path, "words.txt");
}

}  // namespace
}  // namespace gallix_board::testing
