// The names file: which names can be played, reading the first hundred lines in either encoding, and the draw.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "directors/words.h"
#include "directors/tests/names_fixture.h"

namespace directors::testing {
namespace {

// Tests the names module from the inside out: playable() and draw_position() run on tables of
// plain values, then Names::read() runs on files written for each case. In the file tests
// write_names() comes before Names::read(), and the ASSERT on read.ok() stops the test before
// value() or error() is asked of the wrong kind of result. line() shows what was read, playable or
// not, while draw() chooses among the playable lines alone. A draw with r = 0 gives the last
// playable name, so it also shows where the reading stopped.
TEST(Playable, AcceptsLettersInWordsAndNothingElse) {
    struct Case {
        const char* name;
        bool playable;
    };
    // Blanks at either end are cut off before the words are judged, while two blanks in a row
    // between words refuse the name. An accented letter counts by its plain form, so è passes as
    // E; Greek letters have no plain form from A to Z and fail.
    const Case cases[] = {
        {"Ana Nan", true},          {"A", true},
        {"Steve McQueen", true},    {"Agnès Varda", true},
        {"agnes varda", true},      {"Jean Luc Godard", true},
        {"", false},                {" ", false},
        {"Jean-Luc Godard", false}, {"Ana  Nan", false},
        {" Ana Nan", true},         {"Ana Nan ", true},
        {"  Ana Nan  ", true},      {" Ana  Nan", false},
        {"Francis Ford Coppola", true}, {"W. Wyler", false},
        {"Ana O'Nan", false},       {"R2 Dtwo", false},
        {"Ana\tNan", false},        {"Ανα Ναν", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playable(c.name), c.playable);
    }
    // A name longer than the game's 16-bit counters is never played.
    EXPECT_TRUE(playable("A" + std::string(32766, 'a')));
    // One A and 32767 more letters make 32768 characters, one past the limit; the case before it,
    // with 32767, is the longest name that passes.
    EXPECT_FALSE(playable("A" + std::string(32767, 'a')));
}

TEST(DrawPosition, NearestOfTheSingleProductWithTheLastForZero) {
    struct Case {
        const char* name;
        float r;
        std::size_t count;
        std::size_t place;
    };
    const Case cases[] = {
        {"r = 0 gives the last name", 0.0f, 4, 3},
        {"r x n at most one half gives the last name", 0.125f, 4, 3},
        {"0.8 goes to the first name", 0.2f, 4, 0},
        {"the tie 12.5 goes to the even 12", 0.125f, 100, 11},
        {"the tie 37.5 goes to the even 38", 0.375f, 100, 37},
        {"r just below 1 gives the last name", 0.99999994f, 4, 3},
        {"one name", 0.99999994f, 1, 0},
        // The float nearest 1/6 times 3 is just above one half, but rounds to the tie 0.5 in
        // single precision, which goes to the even 0 and so to the last name.
        {"the product is rounded to single precision first", 1.0f / 6.0f, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(draw_position(c.r, c.count), c.place);
    }
}

using ReadNames = NamesFileTest;

TEST_F(ReadNames, ReadsAtMostAHundredLinesInFileOrder) {
    std::string bytes;
    for (int i = 1; i <= 103; ++i) bytes += "Name " + std::string(1, static_cast<char>('A' + i % 26)) + "\r\n";
    write_names(bytes);
    auto read = Names::read();
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().line(1), "Name B");
    EXPECT_EQ(read.value().line(100), "Name W");
    EXPECT_EQ(read.value().line(101), "");
    EXPECT_EQ(read.value().line(0), "");
    // The draw is among those hundred names only.
    EXPECT_EQ(read.value().draw(0.0f), "Name W");
}

TEST_F(ReadNames, DecodesWindows1253AndUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        std::string drawn;  // with r = 0, the last playable name
    };
    const Case cases[] = {
        {"code page", "\xc1\xed\xe1 \xcd\xe1\xed\r\n\r\nAna Nan", {"Ανα Ναν", "", "Ana Nan"}, "Ana Nan"},
        {"UTF-8", "Agn\xc3\xa8s Varda\r\n", {"Agnès Varda"}, "Agnès Varda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_names(c.bytes);
        auto read = Names::read();
        ASSERT_TRUE(read.ok());
        std::vector<std::string> lines;
        // Lines count from 1, and one more than the case lists is asked for, so a surplus line
        // with text in it would make the comparison fail.
        for (std::size_t k = 1; k <= c.lines.size() + 1; ++k) lines.emplace_back(read.value().line(k));
        std::vector<std::string> expected = c.lines;
        expected.emplace_back();
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(read.value().draw(0.0f), c.drawn);
    }
}

TEST_F(ReadNames, SaysWhyNoNameCanBeDrawn) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<surface::NoWord> shortage;
        std::string first_line;
    };
    std::string hundred_unplayable;
    for (int i = 0; i < 100; ++i) hundred_unplayable += "Jean-Luc Godard\r\n";
    // NoLine is for a file without a single line; as soon as there are lines, even blank ones, the
    // shortage is NothingPlayable. One playable name among the first hundred lines is enough for
    // no shortage at all.
    const Case cases[] = {
        {"an empty file", "", surface::NoWord::NoLine, ""},
        {"blank lines", "\r\n  \r\n", surface::NoWord::NothingPlayable, ""},
        {"no line is a playable name", lines({"Jean-Luc Godard", "Ana  Nan", "W. Wyler"}),
         surface::NoWord::NothingPlayable, "Jean-Luc Godard"},
        {"the only playable name comes after the hundredth line", hundred_unplayable + "Ana Nan\r\n",
         surface::NoWord::NothingPlayable, "Jean-Luc Godard"},
        {"one playable name among others", lines({"Jean-Luc Godard", "Ana Nan"}), std::nullopt, "Jean-Luc Godard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_names(c.bytes);
        auto read = Names::read();
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().shortage(), c.shortage);
        // The lines are kept whether or not any of them can be played.
        EXPECT_EQ(read.value().line(1), c.first_line);
    }
}

TEST_F(ReadNames, AMissingFileIsAnErrorThatNamesIt) {
    // No names file is written in this test, so the read has to fail. The error carries the path
    // as names_file_path spells it.
    auto read = Names::read();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, surface::FileErrorKind::NotFound);
    EXPECT_EQ(read.error().path, "c:\\Mydocs\\directors.txt");
}

}  // namespace
}  // namespace directors::testing
