// The words module on its own: which lines can make a game, the button of each character, the draw.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gallix_frames/tests/word_folder_fixture.h"
#include "gallix_frames/words.h"
#include "surface/testing/generated_words.h"
#include "surface/text/code_page.h"
#include "surface/text/text.h"
#include "surface/files/file_lines.h"
#include "surface/files/word_lines.h"

namespace gallix_frames::testing {
namespace {

// The two ends of a line may be any character of the code page, so a space, 1 or ! passes there,
// while every inner character must be a Greek letter. The refused καλoς has a Latin o inside.
TEST(WordFile, LinesThatCanMakeAGame) {
    struct Case {
        const char* line;
        bool playable;
    };
    const Case cases[] = {
        {"καλος", true},      {"ΚΑΛΟΣ", true},     {"ναι", true},        {"καλημέρα", true},
        {"προϊόν", true},     {"ταΐζω", true},     {"καλος ", true},     {" καλος", true},
        {"1αβγ!", true},      {"", false},         {"α", false},         {"αβ", false},
        {"   ", false},       {"κα λος", false},   {"κα1ος", false},     {"kalos", false},
        {"καλoς", false},     {"κα-λος", false},   {"κ\xE2\x80\xA2ς", false},
        {"ἀγάπη", false},  // polytonic letters have no place in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(can_make_game(c.line), c.playable);
    }
    // A word whose length a 16-bit counter cannot hold is never played.
    std::string longest = "κ";
    // One first letter, 32765 inner ones and one last make 32767, the largest signed 16-bit
    // number. The second expectation adds one letter and must fail.
    for (int i = 0; i < 32765; ++i) longest += "α";
    EXPECT_TRUE(can_make_game(longest + "ς"));
    EXPECT_FALSE(can_make_game(longest + "ας"));
}

// Accents, diaereses and the final sigma all fold to the plain capital, and 0 means that no button
// fits. U+03A2 lies between Ρ and Σ but is unassigned, so a bare range test from Α to Ω would
// wrongly accept it.
TEST(WordFile, EachCharacterGoesToTheButtonOfItsPlainCapital) {
    struct Case {
        char32_t character;
        char32_t button;
    };
    const Case cases[] = {
        {U'α', U'Α'}, {U'ά', U'Α'}, {U'Ά', U'Α'}, {U'Α', U'Α'}, {U'ς', U'Σ'}, {U'σ', U'Σ'},
        {U'ϊ', U'Ι'}, {U'ΐ', U'Ι'}, {U'Ϊ', U'Ι'}, {U'ΰ', U'Υ'}, {U'ώ', U'Ω'}, {U'Ω', U'Ω'},
        {U'a', 0},    {U' ', 0},    {U'1', 0},    {U'*', 0},    {0x03A2, 0},  {U'ж', 0},
    };
    for (const Case& c : cases) {
        // Cast to a number so that a failure names the code point.
        SCOPED_TRACE(static_cast<int>(c.character));
        EXPECT_EQ(button_letter(c.character), c.button);
    }
}

// The product r * count is rounded to k, and the position is k - 1, or the last one when k is 0.
// So 0.2 of 3 gives 0.6, k = 1 and position 0, while 0.0 of 3 gives position 2.
TEST(WordFile, DrawIsNearestToRTimesCountWithZeroGivingTheLast) {
    struct Case {
        float r;
        std::size_t count;
        std::size_t position;
    };
    // The halves pin rounding to the even number: 0.25 of 2 is 0.5, which goes to 0 and so to the
    // last position, 1. Then 0.75 of 2 is 1.5, which goes to 2 and gives position 1 as well.
    const Case cases[] = {
        {0.0f, 1, 0},  {0.9f, 1, 0},   {0.0f, 3, 2},     {0.2f, 3, 0},         {0.5f, 3, 1},
        {0.999f, 3, 2}, {0.25f, 2, 1}, {0.75f, 2, 1},   {0.5f, 40000, 19999}, {0.99999f, 40000, 39999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + " of " + std::to_string(c.count));
        EXPECT_EQ(draw_position(c.r, c.count), c.position);
    }
}

class ReadWordFile : public WordFolderTest {};

TEST_F(ReadWordFile, KeepsThePlayableLinesAsReadAndCountsThemAll) {
    // Four lines in Windows-1253: a word with a space after it, an empty line, a line too short to
    // play, and a word with no line end. The empty line counts, and so does the unended one.
    write_bytes("\xEA\xE1\xEB\xEF\xF2 \r\n\r\nab\r\n\xED\xE1\xE9");
    auto read = Words::read(word_file_path(m_folder));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().line_count(), 4u);
    // The space at the end and the small letters must come through unchanged.
    EXPECT_EQ(read.value().words(), (std::vector<std::string>{"καλος ", "ναι"}));
}

// A code-page line is judged by its bytes: the same verdict as the same line in UTF-8, for every
// byte first, inside and last, and for the lines of generated files.
TEST(BytesCanMakeGame, CodePageLinesAsTheirText) {
    std::vector<std::string> lines;
    // An int counter, since an 8-bit one could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        const std::string c(1, static_cast<char>(b));
        // The byte E1 is α, a plain letter, so the verdict on the three-byte lines rests on c
        // alone. The fourth form has two characters and is too short whatever c is.
        for (const std::string& line : {c + "\xE1\xE1", "\xE1" + c + "\xE1", "\xE1\xE1" + c, "\xE1" + c}) lines.push_back(line);
    }
    // A generated line that the code page cannot hold gives no bytes and is left out.
    for (const std::string& line : surface::testing::generated_lines(2000, 5))
        if (auto bytes = surface::cp1253::encode_text(line)) lines.push_back(*bytes);
    for (const std::string& raw : lines) {
        SCOPED_TRACE(::testing::PrintToString(raw));
        // Neither side has a fixed answer here: the verdict on the raw bytes must equal the
        // verdict on the decoded text.
        EXPECT_EQ(bytes_can_make_game(raw, surface::Encoding::Windows1253),
                  can_make_game(surface::decode_line(raw, surface::Encoding::Windows1253)));
    }
}

// A reading says why it gives no game, or draws among its playable words alone.
TEST_F(ReadWordFile, SaysWhyThereIsNoWordOrDrawsAmongThePlayable) {
    // A case has either a shortage or a word; where shortage is set, r and word are not used.
    struct Case {
        const char* name;
        std::string bytes;
        float r;
        std::optional<surface::NoWord> shortage;
        std::string word;
    };
    // An empty file has no line, but a lone line end makes one empty line, hence the different
    // reasons. The drawing cases each have two playable words: 0.5 * 2 gives k = 1, 0.2499 * 2 is
    // 0.4998 and gives 0, and 0.9 * 2 is 1.8 and gives 2.
    const Case cases[] = {
        {"no line", "", 0.5f, surface::NoWord::NoLine, ""},
        {"only a line end", "\r\n", 0.5f, surface::NoWord::NothingPlayable, ""},
        {"nothing playable", "ab\r\n\xEA\xE1 \xEB\r\n\xE1", 0.5f, surface::NoWord::NothingPlayable, ""},
        {"k = 1 skips the lines before", "ab\r\n\xEA\xE1\xEB\r\nxyz\r\n\xED\xE1\xE9", 0.5f, std::nullopt, "καλ"},
        {"k = 0 gives the last", "ab\r\n\xEA\xE1\xEB\r\nxyz\r\n\xED\xE1\xE9\r\nab", 0.2499f, std::nullopt, "ναι"},
        {"k = n gives the last", "\xEA\xE1\xEB\r\nxyz\r\n\xED\xE1\xE9\r\n", 0.9f, std::nullopt, "ναι"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(c.bytes);
        auto read = Words::read(word_file_path(m_folder));
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().shortage(), c.shortage);
        // Drawing is asked for only when there is something to draw from.
        if (!c.shortage) {
            EXPECT_EQ(read.value().draw(c.r), c.word);
        }
    }
}

// The first reading is kept alive across the rewrite and the second reading, and is asked for its
// word only afterwards, so it must not pick up the new file's lines.
TEST_F(ReadWordFile, WordsStillHeldKeepTheirLinesWhenTheFileChanges) {
    write_bytes("\xEA\xE1\xEB\r\n");
    auto first = Words::read(word_file_path(m_folder));
    ASSERT_TRUE(first.ok());
    write_bytes("\xED\xE1\xE9\xE1\r\n");
    auto second = Words::read(word_file_path(m_folder));
    ASSERT_TRUE(second.ok());
    ASSERT_EQ(first.value().size(), 1u);
    EXPECT_EQ(first.value().word(0), "καλ");
    EXPECT_EQ(second.value().word(0), "ναια");
}

// Nothing is written first, so the folder has no word file. The error must carry the full path
// that was tried.
TEST_F(ReadWordFile, AMissingFileIsAnErrorThatSaysWhere) {
    auto read = Words::read(word_file_path(m_folder));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, surface::FileErrorKind::NotFound);
    EXPECT_EQ(read.error().resolved_path, word_file().string());
}

TEST(WordFile, EveryLineOfTheSampleMakesAGame) {
    auto read = Words::read(GALLIX_SAMPLES "/File.txt");
    ASSERT_TRUE(read.ok()) << surface::describe(read.error());
    EXPECT_GE(read.value().line_count(), 150u);
    // Equal counts mean that no line was refused. The random play test relies on this when it
    // takes every sample line as a word.
    EXPECT_EQ(read.value().size(), read.value().line_count());
    for (const std::string& word : read.value().words()) {
        SCOPED_TRACE(word);
        EXPECT_LE(surface::text::length(word), 12);
        // Upper-casing must change the word, which proves at least one small letter in it.
        EXPECT_NE(surface::text::upper(word), word) << "written in small letters";
    }
}

}  // namespace
}  // namespace gallix_frames::testing
