// Character counting, cutting, codes, upper case and base letters of UTF-8 text.
#include <gtest/gtest.h>
#include <utf8proc.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "surface/text/code_page.h"
#include "surface/forms/runtime_error.h"
#include "surface/text/text.h"

namespace {

using namespace surface;

TEST(Text, LengthCountsCharacters) {
    const struct {
        std::string s;
        long length;
    } cases[] = {{"", 0}, {"CAT", 3}, {"ΓΑΤΑ", 4}, {"καλημέρα", 8}, {"a ΐ€\U0001F600", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(text::length(c.s), c.length);
    }
}

TEST(Text, MidCutsByCharacters) {
    const struct {
        std::string s;
        long start;
        long count;
        std::string expected;
    } cases[] = {
        {"HANGMAN", 1, 1, "H"},      {"HANGMAN", 2, 3, "ANG"},   {"HANGMAN", 5, -1, "MAN"},
        {"HANGMAN", 7, 5, "N"},      {"HANGMAN", 8, 1, ""},      {"HANGMAN", 100, -1, ""},
        {"HANGMAN", 3, 0, ""},       {"ΚΡΕΜΑΛΑ", 2, 3, "ΡΕΜ"},   {"ΚΡΕΜΑΛΑ", 7, 1, "Α"},
        {"ΚΡΕΜΑΛΑ", 8, 1, ""},       {"καλημέρα", 5, -1, "μέρα"}, {"", 1, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s + " " + std::to_string(c.start) + " " + std::to_string(c.count));
        EXPECT_EQ(text::mid(c.s, c.start, c.count), c.expected);
    }
    EXPECT_EQ(text::mid("ΛΕΞΗ", 3), "ΞΗ");
}

TEST(Text, CharAtGivesOneCharacterOrNothing) {
    const struct {
        std::string s;
        long position;
        std::string expected;
    } cases[] = {{"DOG", 1, "D"}, {"DOG", 3, "G"}, {"DOG", 4, ""}, {"ΣΚΥΛΟΣ", 3, "Υ"}, {"ά€b", 2, "€"}, {"", 1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s + " " + std::to_string(c.position));
        EXPECT_EQ(text::char_at(c.s, c.position), c.expected);
    }
}

void expect_invalid_call(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "no RuntimeError";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), RuntimeErrorCode::InvalidCall);
    }
}

TEST(Text, BadPositionsAndCodesAreInvalidCalls) {
    expect_invalid_call([] { text::mid("ABC", 0, 1); });
    expect_invalid_call([] { text::mid("ABC", 1, -2); });
    expect_invalid_call([] { text::char_at("ABC", 0); });
    expect_invalid_call([] { text::code_of(""); });
    expect_invalid_call([] { text::char_of(-1); });
    expect_invalid_call([] { text::char_of(256); });
}

TEST(Text, CodeOfAndCharOfUseTheCodePage) {
    const struct {
        std::string character;
        int code;
    } cases[] = {{"A", 65}, {"Α", 193}, {"α", 225}, {"ς", 242}, {"Ω", 217}, {"ΐ", 192}, {" ", 32}, {"€", 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        EXPECT_EQ(text::code_of(c.character), c.code);
        EXPECT_EQ(text::char_of(c.code), c.character);
    }
    // Only the first character counts.
    EXPECT_EQ(text::code_of("ΑΒΓ"), 193);
}

TEST(Text, CodeOfACharacterOutsideThePageIsAQuestionMark) {
    for (const std::string s : {"é", "中文", "\U0001F600", "\xFF"}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(text::code_of(s), 63);
    }
}

TEST(Text, CharOfEveryCodeRoundTrips) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const std::string c = text::char_of(code);
        EXPECT_EQ(c, utf8::from_char(cp1253::decode(static_cast<std::uint8_t>(code))));
        EXPECT_EQ(text::length(c), 1);
        if (cp1253::decode(static_cast<std::uint8_t>(code)) != utf8::replacement) {
            EXPECT_EQ(text::code_of(c), code);
        } else {
            EXPECT_EQ(c, "\uFFFD");
        }
    }
}

TEST(Text, UpperFollowsUnicode) {
    const struct {
        std::string s;
        std::string expected;
    } cases[] = {{"καλος", "ΚΑΛΟΣ"}, {"café", "CAFÉ"}, {"άέήίόύώ", "ΆΈΉΊΌΎΏ"},
                 {"ΗΔΗ ήδη", "ΗΔΗ ΉΔΗ"}, {"ϊϋ", "ΪΫ"},   {"a1-!", "A1-!"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(text::upper(c.s), c.expected);
    }
    // ASCII takes a path of its own, which must agree with the Unicode tables.
    for (char32_t c = 0; c < 0x80; ++c) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(text::upper(utf8::from_char(c) + "é"),
                  utf8::from_char(static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)))) + "É");
    }
}

TEST(Text, TrimRemovesOnlySpaces) {
    const struct {
        std::string s;
        std::string expected;
    } cases[] = {{"  ΛΕΞΗ  ", "ΛΕΞΗ"}, {"\tWORD ", "\tWORD"}, {" A B ", "A B"},
                 {"     ", ""},       {"", ""},             {"\u00A0X\u00A0", "\u00A0X\u00A0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(text::trim_spaces(c.s), c.expected);
    }
}

TEST(Text, BaseLetterDropsAccentsAndCase) {
    const struct {
        char32_t c;
        char32_t expected;
    } cases[] = {
        {U'ά', U'Α'}, {U'Ά', U'Α'}, {U'α', U'Α'}, {U'ϊ', U'Ι'}, {U'ΐ', U'Ι'}, {U'ΰ', U'Υ'},
        {U'ς', U'Σ'}, {U'σ', U'Σ'}, {U'ώ', U'Ω'}, {U'É', U'E'}, {U'é', U'E'}, {U'z', U'Z'},
        {U'Σ', U'Σ'}, {U'7', U'7'}, {U'-', U'-'}, {U'΅', U'΅'}, {U'΄', U'΄'}, {U' ', U' '},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8::from_char(c.c));
        EXPECT_EQ(text::base_letter(c.c), c.expected);
    }
    EXPECT_EQ(text::base_letters("Καλημέρα, ΐσως!"), "ΚΑΛΗΜΕΡΑ, ΙΣΩΣ!");
}

// The rules as the Unicode tables give them, one character at a time, for the checks below.
char32_t table_upper(char32_t c) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

char32_t table_base_letter(char32_t c) {
    const auto cp = static_cast<utf8proc_int32_t>(c);
    const auto category = utf8proc_category(cp);
    if (category < UTF8PROC_CATEGORY_LU || category > UTF8PROC_CATEGORY_LO) return c;
    utf8proc_int32_t parts[8];
    int boundclass = 0;
    const auto n = utf8proc_decompose_char(cp, parts, 8, UTF8PROC_DECOMPOSE, &boundclass);
    return table_upper(static_cast<char32_t>(n > 0 && n <= 8 ? parts[0] : cp));
}

long counted_length(std::string_view s) {
    long count = 0;
    for (std::size_t pos = 0; pos < s.size(); ++count) utf8::next(s, pos);
    return count;
}

std::string upper_by_tables(std::string_view s) {
    std::string out;
    for (std::size_t pos = 0; pos < s.size();) utf8::append(out, table_upper(utf8::next(s, pos)));
    return out;
}

TEST(Text, UpperAndBaseLetterAgreeWithTheTablesForEveryCharacter) {
    // The letters the word files use are looked up in tables made once; every other character
    // goes to utf8proc. Both must give what utf8proc gives.
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string one = utf8::from_char(c);
        if (text::upper(one) != utf8::from_char(table_upper(c))) {
            ADD_FAILURE() << "upper of U+" << std::hex << static_cast<unsigned>(c);
            break;
        }
        if (text::base_letter(c) != table_base_letter(c)) {
            ADD_FAILURE() << "base letter of U+" << std::hex << static_cast<unsigned>(c);
            break;
        }
    }
    // ά, a lead byte cut off by the next letter π, then x.
    EXPECT_EQ(text::base_letters("\xCE\xAC\xCE\xCF\x80x"), "Α\uFFFDΠX");
}

// Runs of ASCII are upper-cased eight bytes at a time; every ASCII byte at every place of such a
// block, with a block that a non-ASCII byte cuts short, must come out as one byte at a time does.
TEST(Text, UpperOfLongAsciiRunsAgreesWithTheTables) {
    std::string reused;
    for (int b = 0; b < 0x80; ++b) {
        for (std::size_t at = 0; at < 17; ++at) {
            std::string s = "mixed Case-words@[`{~";
            s[at] = static_cast<char>(b);
            for (const std::string& t : {s, s + "é", s.substr(0, 9) + "ά" + s.substr(9)}) {
                SCOPED_TRACE(testing::PrintToString(t));
                text::upper_into(reused, t);
                ASSERT_EQ(text::upper(t), upper_by_tables(t));
                ASSERT_EQ(reused, upper_by_tables(t));
            }
        }
    }
}

TEST(Text, LengthAndUpperReadIllFormedTextLikeTheDecoder) {
    // Cut-off and stray bytes next to the two-byte letters, then random bytes (seed printed).
    const std::string cases[] = {"\xCE",         "\xCE" "A",         "\xCE\xB1\xCE", "\xC0\x80\xCE\xB1",
                                 "\xC1\xBF",     "\xCF\xC0\x80",     "\xDF\xBF\xE0\x80\x80",
                                 "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xCE\xB1\xCF\x82\xE2\x82\xAC\xF0\x9F\x98\x80"};
    for (const std::string& s : cases) {
        SCOPED_TRACE(testing::PrintToString(s));
        EXPECT_EQ(text::length(s), counted_length(s));
        EXPECT_EQ(text::upper(s), upper_by_tables(s));
        EXPECT_EQ(text::mid(s, 2), s.substr(std::min(s.size(), [&] {
                      std::size_t pos = 0;
                      utf8::next(s, pos);
                      return pos;
                  }())));
    }
    const unsigned seed = 20261222;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Bytes drawn mostly from the lead and continuation ranges, where the fast paths decide.
    const unsigned char pool[] = {'a', 'Z', ' ', 0x80, 0x82, 0xAC, 0xBF, 0xC0, 0xC2, 0xCE, 0xCF, 0xDF, 0xE0, 0xE2, 0xED, 0xF0, 0xF4, 0xFF};
    // upper_into writes over the last answer, so what is left of a longer or shorter one shows.
    std::string reused;
    for (int n = 0; n < 20000; ++n) {
        std::string s(random() % 8, '\0');
        for (char& b : s) b = static_cast<char>(pool[random() % sizeof pool]);
        text::upper_into(reused, s);
        if (text::length(s) != counted_length(s) || text::upper(s) != upper_by_tables(s) ||
            reused != upper_by_tables(s)) {
            ADD_FAILURE() << testing::PrintToString(s);
            break;
        }
    }
}

}  // namespace
