// Character counting, cutting, codes, upper case and base letters of UTF-8 text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "surface/text/code_page.h"
#include "surface/forms/runtime_error.h"
#include "surface/text/text.h"

namespace {

using namespace surface;

// Runs tables of inputs and expected results through the text functions, which count characters,
// not bytes, with positions starting at 1. Greek cases stand beside ASCII ones, because a function
// that counted bytes would pass on ASCII alone. Bad arguments go through one helper that wants a
// RuntimeError with the InvalidCall code. The later tests turn to the code page, to case and
// accents, and to ill-formed UTF-8.
TEST(Text, LengthCountsCharacters) {
    const struct {
        std::string s;
        // The last case mixes characters of one, two, three and four bytes: 11 bytes in all, but 5
        // characters.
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
        // A count of -1 takes everything to the end. In the Greek word, start 2 and count 3 skip
        // one character (2 bytes) and take three (6 bytes). A start past the end gives an empty
        // text, and a count past the end takes what is left: HANGMAN from 7 for 5 gives N.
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
        // A position past the end gives an empty text, while position 0 is an error, tested
        // further down.
        long position;
        std::string expected;
    } cases[] = {{"DOG", 1, "D"}, {"DOG", 3, "G"}, {"DOG", 4, ""}, {"ΣΚΥΛΟΣ", 3, "Υ"}, {"ά€b", 2, "€"}, {"", 1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s + " " + std::to_string(c.position));
        EXPECT_EQ(text::char_at(c.s, c.position), c.expected);
    }
}

// Fails when nothing is thrown or the code is another one. An exception of another type is not
// caught here and fails the test through the framework.
void expect_invalid_call(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "no RuntimeError";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), RuntimeErrorCode::InvalidCall);
    }
}

TEST(Text, BadPositionsAndCodesAreInvalidCalls) {
    // Each value lies just outside what is allowed: positions begin at 1, -1 is the lowest count,
    // and codes run from 0 to 255.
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
        // The Latin A, 65, and the Greek Α, 193, look alike but are different characters with
        // different codes.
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
    // The byte FF is not UTF-8 and decodes to U+FFFD, which the page lacks just as it lacks é, so
    // both end as '?', 63.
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
        // This holds for code 0 too: its text is one zero byte, not an empty string.
        EXPECT_EQ(text::length(c), 1);
        // Unassigned codes such as 0x81 all give U+FFFD, which has no way back to a byte, so the
        // round trip is asked of the assigned ones alone.
        if (cp1253::decode(static_cast<std::uint8_t>(code)) != utf8::replacement) {
            EXPECT_EQ(text::code_of(c), code);
        } else {
            EXPECT_EQ(c, "\uFFFD");
        }
    }
}

TEST(Text, UpperFollowsUnicode) {
    // Accents stay on, unlike in base_letter, and the final ς becomes the same Σ as σ does.
    const struct {
        std::string s;
        std::string expected;
    } cases[] = {{"καλος", "ΚΑΛΟΣ"}, {"café", "CAFÉ"}, {"άέήίόύώ", "ΆΈΉΊΌΎΏ"},
                 {"ΗΔΗ ήδη", "ΗΔΗ ΉΔΗ"}, {"ϊϋ", "ΪΫ"},   {"a1-!", "A1-!"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(text::upper(c.s), c.expected);
    }
}

TEST(Text, TrimRemovesOnlySpaces) {
    // Tabs and no-break spaces stay; the plain blank is the one character removed, and inner
    // blanks are kept.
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
    // ΐ loses both its marks and gives Ι. The bare accent signs ΅ and ΄ are not letters and come
    // back unchanged.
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

TEST(Text, IllFormedTextCountsOneCharacterPerReplacement) {
    // "\xCE" and "a" are separate literals because a is a hex digit and would be read as part of
    // the escape. ED A0 80 would spell a surrogate: A0 may not follow ED, so each of the three
    // bytes is replaced by itself.
    const struct {
        std::string s;
        long length;
        std::string upper;
    } cases[] = {
        {"\xCE", 1, "\uFFFD"},
        {"\xCE" "a", 2, "\uFFFDA"},
        {"\xCE\xB1\xCE", 2, "Α\uFFFD"},
        {"\xE2\x82", 1, "\uFFFD"},  // a cut-off character is one replacement
        {"\xED\xA0\x80", 3, "\uFFFD\uFFFD\uFFFD"},
        {"\xCE\xB1\xCF\x82\xE2\x82\xAC\xF0\x9F\x98\x80", 4, "ΑΣ€\U0001F600"},
    };
    for (const auto& c : cases) {
        // Printed with escapes, so that ill-formed bytes can be read in the trace.
        SCOPED_TRACE(testing::PrintToString(c.s));
        EXPECT_EQ(text::length(c.s), c.length);
        EXPECT_EQ(text::upper(c.s), c.upper);
    }
    // ά, a lead byte cut off by the next letter π, then x.
    EXPECT_EQ(text::base_letters("\xCE\xAC\xCE\xCF\x80x"), "Α\uFFFDΠX");
}

}  // namespace
