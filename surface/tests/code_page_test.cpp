// Checks the Windows-1253 table against the system's iconv, and the strict UTF-8 helpers.
#include <iconv.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>

#include "surface/text/code_page.h"

namespace {

using namespace surface;

// Converts with iconv; nullopt when iconv refuses the input.
std::optional<std::string> iconv_convert(const char* to, const char* from, const std::string& input) {
    // A descriptor of its own for each call means a refused input leaves no conversion state
    // behind for the next one.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
        return std::nullopt;
    }
    std::string in = input;
    // Room enough for the single characters the tests convert. Output that did not fit would make
    // iconv fail, and so would read as a refusal.
    char out_buffer[16];
    char* in_ptr = in.data();
    std::size_t in_left = in.size();
    char* out_ptr = out_buffer;
    std::size_t out_left = sizeof out_buffer;
    const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    // Input left over counts as a refusal too, so a result always stands for the whole input.
    if (rc == static_cast<std::size_t>(-1) || in_left != 0) {
        return std::nullopt;
    }
    // iconv moved out_ptr past the last byte it wrote, so the two pointers enclose just the output
    // and no terminator is needed.
    return std::string(out_buffer, out_ptr);
}

// The bytes Windows-1253 gives no character. The tests below take their expected result from this
// set: a byte in it must decode to the replacement character, and is left out of the round trip.
const std::set<int> unassigned = {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98,
                                  0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xAA, 0xD2, 0xFF};

TEST(CodePage, EveryByteDecodesAsIconvDoes) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char32_t ours = cp1253::decode(static_cast<std::uint8_t>(b));
        const auto system = iconv_convert("UTF-8", "CP1253", std::string(1, static_cast<char>(b)));
        // Text is decoded through its own path, which must agree with the table byte by byte.
        EXPECT_EQ(cp1253::decode_bytes(std::string(1, static_cast<char>(b))), utf8::from_char(ours));
        if (unassigned.count(b)) {
            EXPECT_EQ(ours, utf8::replacement);
            EXPECT_FALSE(system.has_value()) << "iconv assigns a byte we leave unassigned";
        } else {
            // This has to stop the test, since the next line reads the value inside the optional.
            ASSERT_TRUE(system.has_value()) << "iconv rejects a byte we assign";
            EXPECT_EQ(utf8::from_char(ours), *system);
        }
    }
}

TEST(CodePage, EncodeInvertsDecodeForEveryAssignedByte) {
    for (int b = 0; b < 256; ++b) {
        // All of these decode to the same U+FFFD, which cannot tell which byte it came from.
        if (unassigned.count(b)) continue;
        SCOPED_TRACE(b);
        const auto byte = cp1253::encode(cp1253::decode(static_cast<std::uint8_t>(b)));
        ASSERT_TRUE(byte.has_value());
        EXPECT_EQ(*byte, b);
    }
}

// Every character of the Basic Multilingual Plane: the page holds it exactly when iconv
// can convert it, and to the same byte.
TEST(CodePage, EncodeAgreesWithIconvAcrossTheBasicPlane) {
    // One descriptor serves the whole loop, as opening one for each of some 63,000 characters
    // would be slow.
    iconv_t cd = iconv_open("CP1253", "UTF-32LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int mismatches = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogates are halves of UTF-16 pairs and no characters by themselves, so UTF-32 has no
        // valid form for them.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        // Lowest byte first: the euro sign, U+20AC, becomes AC 20 00 00. The upper two bytes stay
        // zero because c is below 0x10000.
        char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF), 0, 0};
        char out[8];
        char* in_ptr = in;
        std::size_t in_left = 4;
        char* out_ptr = out;
        std::size_t out_left = sizeof out;
        // A call without input puts the descriptor back in its initial state, so that a character
        // refused before cannot affect this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
        std::optional<std::uint8_t> system;
        // When iconv refuses the character, system stays empty, and the comparison below then
        // demands that encode returns nothing as well.
        if (rc != static_cast<std::size_t>(-1) && out_ptr - out == 1) {
            system = static_cast<std::uint8_t>(out[0]);
        }
        // The count goes up at every mismatch but only the first ten are printed: 25 mismatches
        // give ten code points here and the full 25 in the check after the loop.
        if (cp1253::encode(c) != system && ++mismatches <= 10) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
    iconv_close(cd);
    EXPECT_EQ(mismatches, 0);
}

TEST(CodePage, CharactersOutsideThePageHaveNoByte) {
    // U+FFFD matters most here: it is what unassigned bytes decode to, and a byte for it would
    // turn a gap in the page into text. The last value lies one past the end of Unicode.
    for (const char32_t c : {U'é', U'中', U'ß', U'\U0001F600', char32_t{0xFFFD}, char32_t{0x110000}}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_FALSE(cp1253::encode(c).has_value());
    }
}

TEST(CodePage, TextConvertsBothWays) {
    const std::string greek = "ΚΑΛΗΜΕΡΑ καλημέρα ΐ ς €";
    const auto bytes = cp1253::encode_text(greek);
    ASSERT_TRUE(bytes.has_value());
    // The blanks also end the hex escapes before them, which would otherwise take in any hex digit
    // that followed.
    EXPECT_EQ(*bytes, "\xCA\xC1\xCB\xC7\xCC\xC5\xD1\xC1 \xEA\xE1\xEB\xE7\xEC\xDD\xF1\xE1 \xC0 \xF2 \x80");
    EXPECT_EQ(cp1253::decode_bytes(*bytes), greek);
}

TEST(CodePage, TextWithAnyCharacterOutsideThePageIsRefused) {
    // The first two are sound UTF-8 with one character the page lacks; the last two are not UTF-8
    // at all, a lead byte without its continuation and a byte that UTF-8 never uses. Either way
    // the whole text is refused, including the part that could be encoded.
    const std::string cases[] = {"café", "ΑΒΓ中", "ok\xC3", "\xFF"};
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(cp1253::encode_text(text).has_value());
    }
}

TEST(CodePage, EveryByteHasItsCharactersUtf8Form) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Unassigned bytes are included, and their form must be the three bytes of U+FFFD.
        EXPECT_EQ(cp1253::utf8_form(static_cast<std::uint8_t>(b)), utf8::from_char(cp1253::decode(static_cast<std::uint8_t>(b))));
    }
}

TEST(CodePage, UnassignedBytesDecodeToTheReplacementCharacter) {
    // Each unassigned byte gets a replacement of its own, so two of them become six bytes and the
    // letters around them stay.
    EXPECT_EQ(cp1253::decode_bytes("A\x81\xD2Z"), "A\xEF\xBF\xBD\xEF\xBF\xBDZ");
}

// Validity and decoding are stated separately because a U+FFFD in the result does not prove the
// input bad: it may have been in the text already. Invalid input still has a definite decoding.
struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    std::u32string decoded;
};

TEST(Utf8, ValidityAndDecoding) {
    // A sequence that starts well and is cut short gives one U+FFFD, as E2 82 before "z" does.
    // Bytes that cannot belong to a sequence give one each: after F4 the next byte may be at most
    // 8F, so F4 90 80 80 gives four. Inputs with a nul need their length spelled out, or they
    // would end at it.
    const Utf8Case cases[] = {
        {"empty", "", true, U""},
        {"ascii with nul", std::string("a\0b", 3), true, std::u32string(U"a\0b", 3)},
        {"greek", "αΩ", true, U"αΩ"},
        {"three bytes", "€", true, U"€"},
        {"four bytes", "\xF0\x9F\x98\x80", true, U"\U0001F600"},
        {"largest", "\xF4\x8F\xBF\xBF", true, U"\U0010FFFF"},
        {"a real replacement", "\xEF\xBF\xBD", true, U"\uFFFD"},
        {"overlong slash", "\xC0\xAF", false, U"\uFFFD\uFFFD"},
        {"overlong three", "\xE0\x80\xAF", false, U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD"},
        {"past the last", "\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lone continuation", "a\x80z", false, U"a\uFFFDz"},
        {"cut short then ascii", "\xE2\x82z", false, U"\uFFFDz"},
        {"cut short at end", "ok\xF0\x9F\x98", false, U"ok\uFFFD"},
        {"1253 greek", "\xE1\xE2\xE3", false, U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::is_valid(c.bytes), c.valid);
        EXPECT_EQ(utf8::to_u32(c.bytes), c.decoded);
    }
}

TEST(Utf8, EncodingRoundTripsAndReplacesWhatCannotBeEncoded) {
    const std::u32string text = U"aά€\U0001F600";
    EXPECT_EQ(utf8::from_u32(text), "aά€\U0001F600");
    EXPECT_EQ(utf8::to_u32(utf8::from_u32(text)), text);
    // A surrogate and a value past U+10FFFF have no UTF-8 form, so both come out as the bytes of
    // U+FFFD.
    EXPECT_EQ(utf8::from_char(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::from_char(0x110000), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::from_char(U'ς'), "ς");
}

}  // namespace
