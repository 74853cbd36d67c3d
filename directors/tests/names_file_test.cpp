// The names file: which names can be played, and reading the first hundred lines in either encoding.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "directors/names_file.h"
#include "directors/tests/names_fixture.h"
#include "surface/code_page.h"
#include "surface/testing/generated_words.h"
#include "surface/text.h"

namespace directors::testing {
namespace {

TEST(Playable, AcceptsLettersInWordsAndNothingElse) {
    struct Case {
        const char* name;
        bool playable;
    };
    const Case cases[] = {
        {"Ana Nan", true},          {"A", true},
        {"Steve McQueen", true},    {"Agnès Varda", true},
        {"agnes varda", true},      {"Jean Luc Godard", true},
        {"", false},                {" ", false},
        {"Jean-Luc Godard", false}, {"Ana  Nan", false},
        {" Ana Nan", false},        {"Ana Nan ", false},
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
    EXPECT_FALSE(playable("A" + std::string(32767, 'a')));
}

// The rule one character at a time through the text functions, as the game first judged it:
// the fast judgement must agree with it on every name.
bool playable_by_characters(std::string_view name) {
    const long n = surface::text::length(name);
    if (n == 0 || n > 32767) return false;
    for (long i = 1; i <= n; ++i) {
        const std::string c = surface::text::char_at(name, i);
        if (c == " ") {
            if (i == 1 || i == n || surface::text::char_at(name, i - 1) == " ") return false;
            continue;
        }
        std::size_t pos = 0;
        const char32_t base = surface::text::base_letter(surface::utf8::next(c, pos));
        if (base < U'A' || base > U'Z') return false;
    }
    return true;
}

TEST(Playable, SameJudgementAsCharacterByCharacter) {
    std::vector<std::string> odd = {" ", "  ", "-", "@", "[", "`", "{", "\t", "\x7F", "\xFF", "\xC3", "\xE2\x82",
                                    "\xC3 ", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\U0001F600"};
    // Every character below U+0800 and a spread of the rest: Latin letters with accents, Greek,
    // signs, the Kelvin and Angstrom signs, which stand for K and A.
    for (char32_t c = 1; c < 0x800; ++c) odd.push_back(surface::utf8::from_char(c));
    for (char32_t c = 0x800; c < 0x10000; c += 97) odd.push_back(surface::utf8::from_char(c));
    for (const char32_t c : {U'\u1E9E', U'\u1EA0', U'\u212A', U'\u212B', U'\uFF21'}) odd.push_back(surface::utf8::from_char(c));

    std::vector<std::string> names;
    for (const std::string& c : odd) {
        // Alone, at either end, after a space, and at every place of a run of letters long
        // enough to be read eight bytes at a time.
        for (const std::string& name : {c, c + "bc", "Ab" + c, "A " + c + "b", "Abcdefgh" + c, c + "bcdefghij"})
            names.push_back(name);
        for (std::size_t k = 0; k < 18; ++k) names.push_back(std::string(k, 'a') + c + std::string(18 - k, 'B'));
    }
    // The lines of generated word files, with their spaces, signs, tabs and overlong words.
    for (const std::string& line : surface::testing::generated_lines(2000, 3)) names.push_back(line);

    for (const std::string& name : names) {
        SCOPED_TRACE(::testing::PrintToString(name));
        EXPECT_EQ(playable(name), playable_by_characters(name));
    }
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
    const Case cases[] = {
        {"code page", "\xc1\xed\xe1 \xcd\xe1\xed\r\n\r\nAna Nan", {"Ανα Ναν", "", "Ana Nan"}},
        {"UTF-8", "Agn\xc3\xa8s Varda\r\n", {"Agnès Varda"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_names(c.bytes);
        auto read = read_names_file();
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().strings(), c.lines);
    }
}

TEST_F(ReadNames, AMissingFileIsAnErrorThatNamesIt) {
    auto read = read_names_file();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, surface::FileErrorKind::NotFound);
    EXPECT_EQ(read.error().path, "c:\\Mydocs\\directors.txt");
}

}  // namespace
}  // namespace directors::testing
