// The names file: which names can be played, and reading the first hundred lines in either encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directors/names_file.h"
#include "directors/tests/names_fixture.h"

namespace directors::testing {
namespace {

TEST(Playable, AcceptsLettersInWordsAndNothingElse) {
    struct Case {
        const char* name;
        bool playable;
    };
    // Spaces at either end are tolerated, even two of them, but inside the name exactly one space
    // may part two words: "  Ana Nan  " passes and "Ana  Nan" fails. Accented Latin letters count
    // as letters; Greek ones, digits, tabs and punctuation do not.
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
    // The line above has 32767 characters, the largest signed 16-bit value, and passes; this one
    // has 32768.
    EXPECT_FALSE(playable("A" + std::string(32767, 'a')));
}

using ReadNames = NamesFileTest;

TEST_F(ReadNames, ReadsAtMostAHundredLinesInFileOrder) {
    std::string bytes;
    for (int i = 1; i <= 103; ++i) bytes += "Name " + std::string(1, static_cast<char>('A' + i % 26)) + "\r\n";
    write_names(bytes);
    auto read = read_names_file();
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value().size(), 100u);
    EXPECT_EQ(read.value()[0], "Name B");
    EXPECT_EQ(read.value()[99], "Name W");
}

TEST_F(ReadNames, DecodesWindows1253AndUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The byte C1 cannot occur in UTF-8, so the first case has to be read as Windows-1253. It also
    // shows that an empty line keeps its place and that a last line without CR LF still counts.
    const Case cases[] = {
        {"code page", "\xc1\xed\xe1 \xcd\xe1\xed\r\n\r\nAna Nan", {"Ανα Ναν", "", "Ana Nan"}},
        {"UTF-8", "Agn\xc3\xa8s Varda\r\n", {"Agnès Varda"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_names(c.bytes);
        auto read = read_names_file();
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value(), c.lines);
    }
}

TEST_F(ReadNames, AMissingFileIsAnErrorThatNamesIt) {
    // Nothing is written first, so the fixture's drive has no names file. The error must carry the
    // path as the game knows it, not the test folder's.
    auto read = read_names_file();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, surface::FileErrorKind::NotFound);
    EXPECT_EQ(read.error().path, "c:\\Mydocs\\directors.txt");
}

}  // namespace
}  // namespace directors::testing
