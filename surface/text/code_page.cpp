// Windows-1253 tables both ways, and a strict UTF-8 decoder shared by all text handling.
#include "surface/text/code_page.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace surface::cp1253 {

namespace {

// Converts between code-page bytes, characters and UTF-8. One forward table serves decode, the
// sorted reverse table behind encode, and the ready-made UTF-8 forms that decode_bytes strings
// together. UTF-8 is read through decode_one, whose ok flag is_valid uses and next drops, and is
// written through put. U+FFFD marks both an unassigned byte and an ill-formed sequence, and it has
// no byte of its own, so text containing it cannot be encoded.
constexpr char32_t none = utf8::replacement;

// The upper half of the page; the lower half is ASCII.
constexpr std::array<char32_t, 128> upper_half = {
    // 0x80
    0x20AC, none, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    none, 0x2030, none, 0x2039, none, none, none, none,
    // 0x90
    none, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    none, 0x2122, none, 0x203A, none, none, none, none,
    // 0xA0
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, none, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,
    // 0xB0
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,
    // 0xC0
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397,
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F,
    // 0xD0
    0x03A0, 0x03A1, none, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7,
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF,
    // 0xE0
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF,
    // 0xF0
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, none,
};

// constexpr, so that made_forms can use it while compiling. Byte 0xC1 takes entry 0x41 of the
// upper half, U+0391.
constexpr char32_t decoded(std::uint8_t byte) {
    return byte < 0x80 ? char32_t{byte} : upper_half[byte - 0x80];
}

using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Sorted by character for a binary search; built once from the forward table so the
// two directions cannot disagree.
const std::vector<ReverseEntry>& reverse_table() {
    // Built on the first call; the language makes sure that happens once, even with several
    // threads.
    static const std::vector<ReverseEntry> table = [] {
        std::vector<ReverseEntry> entries;
        for (std::size_t i = 0; i < upper_half.size(); ++i) {
            // Without this test U+FFFD would be found in the table, and encode_text would turn
            // ill-formed input into a byte.
            if (upper_half[i] != none) {
                entries.emplace_back(upper_half[i], static_cast<std::uint8_t>(0x80 + i));
            }
        }
        // Page order is not character order: 0x80 holds U+20AC and 0x82 the smaller U+201A.
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    return table;
}

constexpr Utf8Forms made_forms() {
    // Zeroed because a compile-time constant may not hold unset bytes, and forms shorter than four
    // bytes leave some unwritten.
    Utf8Forms f{};
    // An int, since an eight-bit counter would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        // put returns the end of what it wrote, so the difference is the length: byte 0x80 is €,
        // E2 82 AC, size 3.
        f.size[b] = static_cast<std::uint8_t>(utf8::put(f.bytes[b], decoded(static_cast<std::uint8_t>(b))) - f.bytes[b]);
    }
    return f;
}

}  // namespace

// constinit makes the compiler refuse a start-up initialisation, so static objects elsewhere can
// use the forms whatever order they are built in.
constinit const Utf8Forms utf8_forms = made_forms();

char32_t decode(std::uint8_t byte) { return decoded(byte); }

std::optional<std::uint8_t> encode(char32_t character) {
    // The reverse table holds the upper half only, so ASCII must be answered here.
    if (character < 0x80) return static_cast<std::uint8_t>(character);
    const auto& table = reverse_table();
    const auto it = std::lower_bound(table.begin(), table.end(), character,
                                     [](const ReverseEntry& e, char32_t c) { return e.first < c; });
    // The search stops at the first entry not below the character, which need not be equal: é,
    // U+00E9, lands on U+0192 and is refused.
    if (it == table.end() || it->first != character) return std::nullopt;
    return it->second;
}

std::string decode_bytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) out += utf8_form(static_cast<std::uint8_t>(byte));
    return out;
}

std::optional<std::string> encode_text(std::string_view text) {
    std::string out;
    // Each character uses at least one byte of input and gives exactly one, so this is always
    // enough.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // An ill-formed sequence decodes to U+FFFD, which the page has no place for.
        const auto byte = encode(utf8::next(text, pos));
        // One character without a place gives up the whole text; no partial result is returned.
        if (!byte) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

}  // namespace surface::cp1253

namespace surface::utf8 {

namespace {

// Decodes one character; `ok` tells a well-formed sequence from a replaced one.
char32_t decode_one(std::string_view text, std::size_t& pos, bool& ok) {
    // char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    const auto byte_at = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Not checked against the size: callers must pass a position inside the text. The lead byte is
    // consumed in every case, so loops over next always move on.
    const std::uint8_t lead = byte_at(pos++);
    ok = true;
    if (lead < 0x80) {
        return lead;
    }
    // Allowed range of the second byte narrows for some leads to rule out overlong
    // forms, surrogates and values past U+10FFFF.
    int trailing = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        // ED A0 would begin U+D800, the first surrogate.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Reached by trailing bytes on their own, by C0 and C1, which could only start overlong
        // forms, and by F5 and above.
        ok = false;
        return replacement;
    }
    for (int k = 0; k < trailing; ++k) {
        // The byte that does not fit is left unread and decoding resumes there: CE CF 80 gives
        // U+FFFD and then π. In a cut-off E2 82 both bytes are already consumed, so it gives a
        // single replacement.
        if (pos >= text.size() || byte_at(pos) < low || byte_at(pos) > high) {
            ok = false;
            return replacement;
        }
        // Each trailing byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82 to
        // 0x20AC.
        value = (value << 6) | (byte_at(pos) & 0x3F);
        ++pos;
        // The narrowed range applies to the second byte only.
        low = 0x80;
        high = 0xBF;
    }
    return value;
}

}  // namespace

bool is_valid(std::string_view text) {
    std::size_t pos = 0;
    bool ok = true;
    while (pos < text.size()) {
        decode_one(text, pos, ok);
        // The flag decides and not the character, since well-formed text may contain U+FFFD
        // itself.
        if (!ok) {
            return false;
        }
    }
    return true;
}

char32_t next(std::string_view text, std::size_t& pos) {
    bool ok = true;
    return decode_one(text, pos, ok);
}

std::u32string to_u32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        out.push_back(next(text, pos));
    }
    return out;
}

void append(std::string& out, char32_t c) {
    // Four bytes are the most put writes; it adds no terminator, so the length comes from the
    // returned end.
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(put(bytes, c) - bytes));
}

std::string from_u32(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        append(out, c);
    }
    return out;
}

std::string from_char(char32_t character) {
    std::string out;
    append(out, character);
    return out;
}

}  // namespace surface::utf8
