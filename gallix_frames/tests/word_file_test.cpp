// The word file on its own: which lines can make a game, the button of each character, the draw.
#include <gtest/gtest.h>

#include "gallix_frames/tests/word_folder_fixture.h"
#include "gallix_frames/word_file.h"
#include "surface/testing/generated_words.h"
#include "surface/text.h"
#include "surface/text_file.h"

namespace gallix_frames::testing {
namespace {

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
    for (int i = 0; i < 32765; ++i) longest += "α";
    EXPECT_TRUE(can_make_game(longest + "ς"));
    EXPECT_FALSE(can_make_game(longest + "ας"));
}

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
        SCOPED_TRACE(static_cast<int>(c.character));
        EXPECT_EQ(button_letter(c.character), c.button);
    }
}

TEST(WordFile, DrawIsNearestToRTimesCountWithZeroGivingTheLast) {
    struct Case {
        float r;
        std::size_t count;
        std::size_t position;
    };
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
    write_bytes("\xEA\xE1\xEB\xEF\xF2 \r\n\r\nab\r\n\xED\xE1\xE9");
    auto read = read_word_file(word_file_path(m_folder));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().line_count, 4u);
    EXPECT_EQ(read.value().words, (std::vector<std::string>{"καλος ", "ναι"}));
}

// The one-pass count and the word read again agree with the whole-file reading of the file as
// it is now, word for word.
void expect_as_whole_file_reading(const std::string& path) {
    auto whole = read_word_file(path);
    auto scanned = GameWords::scan(path);
    ASSERT_TRUE(whole.ok());
    ASSERT_TRUE(scanned.ok());
    EXPECT_EQ(scanned.value().empty(), whole.value().line_count == 0);
    ASSERT_EQ(scanned.value().size(), whole.value().words.size());
    for (std::size_t k = 0; k < whole.value().words.size(); ++k) {
        auto word = scanned.value().word(k);
        ASSERT_TRUE(word.ok());
        ASSERT_EQ(word.value(), whole.value().words[k]) << "word " << k;
    }
}

TEST_F(ReadWordFile, CountingAndDrawingAgreeWithTheWholeFileReading) {
    using surface::testing::Alphabet;
    const surface::testing::GeneratedWords files[] = {
        {Alphabet::Greek, surface::Encoding::Windows1253, false, 5000, 21},
        {Alphabet::Greek, surface::Encoding::Utf8, false, 5000, 22},
        {Alphabet::Greek, surface::Encoding::Utf8, true, 5000, 23},
        {Alphabet::Latin, surface::Encoding::Windows1253, false, 5000, 24},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(::testing::Message() << "seed " << file.seed);
        write_bytes(surface::testing::generate_words(file));
        expect_as_whole_file_reading(word_file_path(m_folder));
    }
}

// A file that comes whole in one read is judged from that read, and judged again only when its
// bytes change: each file is read twice in a row, and the next one differs from it.
TEST_F(ReadWordFile, SmallFilesAgreeWithTheWholeFileReadingAtEveryNewGame) {
    using surface::testing::Alphabet;
    const std::vector<std::string> files = {
        "",
        "\xEF\xBB\xBF",  // a byte-order mark and nothing after it
        "\r\n",
        "\xEA\xE1\xEB\r\xED\xE1\xE9\r\n\r\n\xE1\xE2\xE3",  // lone CR, a blank line, no last line end
        "\xEA\xE1\xEB\r\xED\xE1\xE9\r\n\r\n\xE1\x31\xE3",  // one byte other, the same size: a digit inside
        "καλος\nναι\r\nab",
        "\xEF\xBB\xBF\xEA\xE1\xEB\r\n\xCE\xB1\xCE\xB2\xCE\xB3",  // ill-formed UTF-8 after a mark
        "\xCE\xB1\xCE\xB2\xCE\xB3\r\n\xCE",  // UTF-8 cut short at the end: Windows-1253
        std::string(1, '\0') + "\xE1\xE1\r\n\xE1\0\xE1",
        surface::testing::generate_words({Alphabet::Greek, surface::Encoding::Windows1253, false, 100, 31}),
        surface::testing::generate_words({Alphabet::Greek, surface::Encoding::Utf8, false, 100, 32}),
        surface::testing::generate_words({Alphabet::Greek, surface::Encoding::Utf8, true, 100, 33}),
        // The largest file read in one, and one byte more.
        std::string(4094, '\xE1') + "\r\n",
        std::string(4095, '\xE1') + "\r\n",
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        write_bytes(files[i]);
        for (int reading = 1; reading <= 2; ++reading) {
            SCOPED_TRACE(::testing::Message() << "file " << i << ", reading " << reading);
            expect_as_whole_file_reading(word_file_path(m_folder));
        }
    }
}

TEST_F(ReadWordFile, WordsStillHeldKeepTheirLinesWhenTheFileChanges) {
    write_bytes("\xEA\xE1\xEB\r\n");
    auto first = GameWords::scan(word_file_path(m_folder));
    ASSERT_TRUE(first.ok());
    write_bytes("\xED\xE1\xE9\xE1\r\n");
    auto second = GameWords::scan(word_file_path(m_folder));
    ASSERT_TRUE(second.ok());
    ASSERT_EQ(first.value().size(), 1u);
    EXPECT_EQ(first.value().word(0).value(), "καλ");
    EXPECT_EQ(second.value().word(0).value(), "ναια");
}

TEST_F(ReadWordFile, AMissingFileIsAnErrorThatSaysWhere) {
    auto read = read_word_file(word_file_path(m_folder));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, surface::FileErrorKind::NotFound);
    EXPECT_EQ(read.error().resolved_path, word_file().string());
}

TEST(WordFile, EveryLineOfTheSampleMakesAGame) {
    auto read = read_word_file(GALLIX_FRAMES_SAMPLE);
    ASSERT_TRUE(read.ok()) << surface::describe(read.error());
    EXPECT_GE(read.value().line_count, 150u);
    EXPECT_EQ(read.value().words.size(), read.value().line_count);
    for (const std::string& word : read.value().words) {
        SCOPED_TRACE(word);
        EXPECT_LE(surface::text::length(word), 12);
        EXPECT_NE(surface::text::upper(word), word) << "written in small letters";
    }
}

}  // namespace
}  // namespace gallix_frames::testing
