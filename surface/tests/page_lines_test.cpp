// The bulk count of code-page lines on every path the processor has, against judging the same file line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "surface/line_scan.h"
#include "surface/mapped_bytes.h"
#include "surface/page_lines.h"
#include "surface/testing/generated_words.h"
#include "surface/testing/raw_lines.h"
#include "surface/testing/temp_folder.h"
#include "surface/text_file.h"

namespace {

using namespace surface;
using surface::testing::Alphabet;
using surface::testing::GeneratedWords;


// The framed game's rule as it stands in the code page: Greek capitals and accented capitals
// inside (ASCII never), anything the code page assigns at the ends.
PageRule greek_rule(std::size_t longest) {
    PageRule rule;
    const std::vector<int> unassigned = {0x81, 0x83, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90,
                                         0x98, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xAA, 0xD2, 0xFF};
    for (int b = 0; b < 256; ++b) {
        const auto i = static_cast<std::size_t>(b);
        rule.inner[i] = b == 0xA2 || b == 0xB5 || (b >= 0xB8 && b <= 0xBA) || b == 0xBC || (b >= 0xBE && b <= 0xD1) ||
                        (b >= 0xD3 && b <= 0xFE);
        rule.end[i] = std::find(unassigned.begin(), unassigned.end(), b) == unassigned.end();
    }
    rule.shortest = 3;
    rule.longest = longest;
    return rule;
}

// Small letters and the code page's small Greek letters inside, anything but '1' and 0xFF at the
// ends: ASCII that counts inside, and ASCII that may not stand at an end.
PageRule letters_rule(std::size_t shortest, std::size_t longest) {
    PageRule rule;
    for (int b = 0; b < 256; ++b) {
        rule.inner[static_cast<std::size_t>(b)] = (b >= 'a' && b <= 'z') || (b >= 0xC1 && b <= 0xF9 && b != 0xD2);
        rule.end[static_cast<std::size_t>(b)] = b != '1' && b != 0xFF && b != '\r' && b != '\n';
    }
    rule.shortest = shortest;
    rule.longest = longest;
    return rule;
}

struct NamedRule {
    const char* name;
    PageRule rule;
};

const std::vector<NamedRule>& rules() {
    static const std::vector<NamedRule> all = {
        {"greek 32767", greek_rule(32767)},          {"greek 200", greek_rule(200)},
        {"greek 40", greek_rule(40)},                {"letters 3..32767", letters_rule(3, 32767)},
        {"letters 2..128", letters_rule(2, 128)},    {"letters 1..1000000", letters_rule(1, 1000000)},
        {"letters 3..127", letters_rule(3, 127)},    {"letters 1..20", letters_rule(1, 20)},
    };
    return all;
}

const BulkPath paths[] = {BulkPath::Avx512, BulkPath::Avx2, BulkPath::Plain};

const char* path_name(BulkPath path) {
    switch (path) {
    case BulkPath::Avx512: return "AVX-512";
    case BulkPath::Avx2: return "AVX2";
    case BulkPath::Plain: return "plain";
    default: return "best";
    }
}

class PageLinesTest : public ::testing::Test {
protected:
    // Every path and rule agrees with the rule applied line by line: whether the bulk count takes
    // the file at all (not when a line is longer than the rule allows), how many lines fit, and
    // which bytes each one has.
    void expect_agree(const std::string& bytes) {
        m_temp.write("page.txt", bytes);
        Utf8Check check;
        check.feed(std::string_view(bytes).substr(0, 64 * 1024));
        ASSERT_TRUE(check.failed()) << "the case must show at once that it is not UTF-8";
        const std::vector<std::string_view> lines = surface::testing::raw_lines(bytes);
        std::size_t longest_line = 0;
        for (const std::string_view line : lines) longest_line = std::max(longest_line, line.size());
        for (const NamedRule& named : rules()) {
            std::vector<std::string> fitting;
            for (const std::string_view line : lines)
                if (named.rule.fits(line)) fitting.emplace_back(line);
            for (const BulkPath path : paths) {
                SCOPED_TRACE(::testing::Message() << named.name << ", " << path_name(path) << " path");
                const ScopedBulkPath chosen(path);
                auto scanned = PageLines::scan("C:\\page.txt", named.rule);
                ASSERT_TRUE(scanned.ok());
                ASSERT_EQ(scanned.value().has_value(), longest_line <= named.rule.longest);
                if (!scanned.value()) continue;
                const PageLines& counted = *scanned.value();
                EXPECT_FALSE(counted.empty());
                ASSERT_EQ(counted.size(), fitting.size());
                // Every line near the start and the end, and a few hundred between.
                const std::size_t step = 1 + fitting.size() / 300;
                for (std::size_t k = 0; k < fitting.size(); k += (k < 64 || k + 64 >= fitting.size()) ? 1 : step) {
                    auto raw = counted.raw(k, named.rule);
                    ASSERT_TRUE(raw.ok()) << "fitting line " << k;
                    ASSERT_EQ(raw.value(), fitting[k]) << "fitting line " << k;
                }
            }
        }
    }

    surface::testing::TempFolder m_temp{"page_lines_test"};
    surface::testing::ScopedEnvironment m_drive{"GALLIX_DRIVE_C", m_temp.path().string()};
};

// Bytes that settle Windows-1253 at once, as a file's first line.
const std::string page_start = "\xE1\xE2\r\n";

// Lines that fit and lines that do not, of every kind the rules tell apart.
const std::string pieces[] = {"ab", "abc", "\xE1\xE2\xE3", "1bc", "ab1", "a1c", "\xFF" "bc", "a\xD2" "c",
                              "abcd", "a", "\xC1\xC2\xC3\xC4", "\xC1 \xC2", " \xC1\xC2", "\xC1\xC2\x80", "\x8A\xC1\xC2",
                              "\xC1\xD2\xC3", "\xC1\xFF", "", "\xB6\xC1\xC1", "ABC"};
const std::string ends[] = {"\r\n", "\n", "\r"};

// Every short line and every end byte meets the edge of a 64-byte block somewhere.
TEST_F(PageLinesTest, ShortLinesAtEveryBlockEdge) {
    for (std::size_t shift = 0; shift < 64; ++shift) {
        SCOPED_TRACE(::testing::Message() << "shift " << shift);
        std::string bytes = page_start + std::string(shift, 'q') + "\n";
        for (int round = 0; round < 4; ++round)
            for (std::size_t p = 0; p < std::size(pieces); ++p) bytes += pieces[p] + ends[(p + round) % 3];
        expect_agree(bytes);
        expect_agree(bytes + "abc");  // a last line without its end
    }
}

// A line end, or the first or last byte of a line, just before or after the edge of a block, of a
// stretch of 4 KiB, of a read of 64 KiB and of the look-ahead after it.
TEST_F(PageLinesTest, LineEndsCutByEveryKindOfEdge) {
    const std::string features[] = {"\r\n", "\r", "\n", "\r\r\n\n", "\xC1\xC2\xC3\r\n", "\xC1\xFF\r", "\xC1\r\n\xC2",
                                    "ab\n\r"};
    const std::size_t edges[] = {64, 4096, 65536, 65536 + 64, 2 * 65536, 2 * 65536 + 64};
    for (const std::size_t edge : edges) {
        for (const std::string& feature : features) {
            for (std::size_t before = edge - 3; before <= edge + 1; ++before) {
                SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(feature) << " at " << before);
                std::string bytes = page_start;
                while (bytes.size() + 12 < before) bytes += "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9" "ab\n";
                bytes += std::string(before - bytes.size(), '\xC1') + feature + "\xC1\xC2\xC3\r\n\xC4\xC5\xC6";
                expect_agree(bytes);
            }
        }
    }
}

// Files that end exactly at an edge, with and without a last line end, and with a lone CR; large
// files are counted from a mapping, which must end exactly where the reads do.
TEST_F(PageLinesTest, FilesThatEndAtAnEdge) {
    const std::string tails[] = {"", "\r", "\n", "\r\n", "\xC1", "\xC1\xC2", "\xC1\xC2\xC3"};
    constexpr std::size_t mapped = MappedBytes::smallest;
    for (const std::size_t size : {std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{4096}, std::size_t{65536},
                                   std::size_t{65536 + 63}, std::size_t{65536 + 64}, std::size_t{65536 + 65}, mapped - 1,
                                   mapped, mapped + 63, mapped + 64, mapped + 65, mapped + 65536 + 64}) {
        for (const std::string& tail : tails) {
            SCOPED_TRACE(::testing::Message() << size << " bytes ending " << ::testing::PrintToString(tail));
            std::string bytes = page_start;
            while (bytes.size() < size) bytes += "\xC1\xC2\xC3\xC4\r\n";
            bytes.resize(size - std::min(size, tail.size()));
            bytes += tail;
            expect_agree(bytes);
        }
    }
}

// Lines longer than a block, a stretch and a read, and lines just inside and just past the
// longest a rule allows, wherever they start: the bulk count gives way exactly when one is too long.
TEST_F(PageLinesTest, LongLinesAtTheirLimits) {
    const std::size_t lengths[] = {63, 64, 65, 127, 128, 129, 200, 201, 4097, 32767, 32768, 70000};
    const std::size_t starts[] = {4, 37, 4090, 65530};
    for (const std::size_t length : lengths) {
        for (const std::size_t start : starts) {
            SCOPED_TRACE(::testing::Message() << "a line of " << length << " bytes from " << start);
            std::string bytes = page_start;
            while (bytes.size() + 6 < start) bytes += "\xC1\xC2\xC3\r\n";
            bytes += std::string(start - bytes.size(), 'b') + "\r\n";
            bytes += "\xC1" + std::string(length - 2, '\xC2') + "\xC3\r\n\xC4\xC5\xC6\r\n";
            expect_agree(bytes);
        }
    }
}

// Every byte as the first and as the last of a line, next to lines that end in a byte that is
// always allowed there, at every place in a block: the bytes the passes look up only at line
// ends, and those that merely share their rows, are told apart exactly.
TEST_F(PageLinesTest, EveryByteFirstAndLast) {
    std::string bytes = page_start;
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n') continue;
        const std::string x(1, static_cast<char>(b));
        bytes += x + "\xC1\xC2\r\n\xC1\xC2" + x + "\n" + x + "\xC1" + x + "\r\n\xC3\xC4\xC5\r" +
                 std::string(static_cast<std::size_t>(b % 13), '\xC6') + x + x + "\r\n";
    }
    expect_agree(bytes);
}

// Realistic files, and the same cut so that they end at the edges.
TEST_F(PageLinesTest, GeneratedFiles) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const std::string bytes = surface::testing::generate_words({Alphabet::Greek, Encoding::Windows1253, false, 15000, seed});
        expect_agree(page_start + bytes);
        expect_agree(page_start + bytes.substr(0, 65536 - page_start.size()));
        expect_agree(page_start + bytes.substr(0, 65536 + 64 - page_start.size()));
    }
    expect_agree(page_start +
                 surface::testing::generate_words({Alphabet::Latin, Encoding::Windows1253, false, 15000, 5}));
}

// A line is read again through the descriptor the count opened, as far as the file reached then:
// what is added later changes nothing, and a file rewritten since gives a fitting line or says
// that it changed, never anything else.
TEST_F(PageLinesTest, FileThatChangesAfterTheCount) {
    std::string bytes = page_start;
    for (int i = 0; i < 5000; ++i) bytes += "\xC1\xC2" + std::string(1 + i % 7, '\xC3') + (i % 3 ? "\r\n" : "\n");
    const PageRule rule = greek_rule(32767);
    for (const BulkPath path : paths) {
        SCOPED_TRACE(path_name(path));
        const ScopedBulkPath chosen(path);
        m_temp.write("page.txt", bytes);
        auto scanned = PageLines::scan("C:\\page.txt", rule);
        ASSERT_TRUE(scanned.ok() && scanned.value());
        const PageLines& counted = *scanned.value();
        // The first line has only two bytes.
        ASSERT_EQ(counted.size(), 5000u);
        auto last = counted.raw(4999, rule);
        ASSERT_TRUE(last.ok());

        m_temp.write("page.txt", bytes + "\xC4\xC5\xC6\xC7\r\n\xC8\xC9\xCA");
        auto again = counted.raw(4999, rule);
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again.value(), last.value());

        std::string other = page_start;
        for (int i = 0; i < 3000; ++i) other += std::string(1 + i % 11, '\xC4') + "\xC5\r";
        other.resize(bytes.size() / 2);
        m_temp.write("page.txt", other);
        for (std::size_t k = 0; k < counted.size(); k += 97) {
            auto raw = counted.raw(k, rule);
            if (raw.ok()) {
                EXPECT_TRUE(rule.fits(raw.value())) << "line " << k;
            } else {
                EXPECT_EQ(raw.error().kind, FileErrorKind::ReadFailed);
                EXPECT_EQ(raw.error().detail, changed_detail);
            }
        }
        m_temp.write("page.txt", "");
        auto gone = counted.raw(4999, rule);
        ASSERT_FALSE(gone.ok());
        EXPECT_EQ(gone.error().detail, changed_detail);
    }
}

}  // namespace

namespace {

// A count that keeps what it found, against a count from nothing, after each change of a table:
// the same bytes again, bytes turned on each side of the edges between reads (where the pass
// takes up the flow the count before noted), words added and cut at the end, other bytes of the
// same size, and readings that fail or are not for the bulk count in between.
TEST_F(PageLinesTest, ReadingAgainAgreesWithACountFromNothing) {
    const std::string base =
        page_start + surface::testing::generate_words({Alphabet::Greek, Encoding::Windows1253, false, 32767, 2});
    ASSERT_GT(base.size(), 4 * 65536u + 128);
    const auto turned = [&](std::size_t at, char to) {
        std::string bytes = base;
        bytes[at] = bytes[at] == to ? '\xC1' : to;
        return bytes;
    };
    std::vector<std::pair<std::string, std::string>> steps = {{"the file", base}, {"the same again", base}};
    for (const std::size_t edge : {65536u, 2 * 65536u, 4 * 65536u}) {
        for (const std::size_t at : {edge - 65, edge - 64, edge - 1, edge, edge + 63, edge + 64}) {
            for (const char to : {'\n', '\r', ' ', '\xC2', '\xFF'}) {
                steps.push_back({"byte " + std::to_string(at) + " turned to " + std::to_string(static_cast<unsigned char>(to)),
                                 turned(at, to)});
            }
            steps.push_back({"back to the file", base});
        }
        // The read before the edge is the same, and only the byte after it, its look-ahead, tells
        // that the space ends a line (allowed) instead of standing inside one (not).
        std::string space = base;
        space.replace(edge - 4, 4, "\n\xC1\xC2 ");
        steps.push_back({"a space before " + std::to_string(edge), space});
        space[edge] = '\n';
        steps.push_back({"a space before " + std::to_string(edge) + " ends its line", space});
    }
    std::string longer = base + "\xC1\xC2\xC3\r\n\xC4\xC5\xC6";
    steps.push_back({"words added", longer});
    steps.push_back({"words added, the same again", longer});
    steps.push_back({"cut inside the last read", base.substr(0, base.size() - 100)});
    steps.push_back({"cut at a read's edge", base.substr(0, 3 * 65536)});
    steps.push_back({"cut just after a read's edge and its look-ahead", base.substr(0, 3 * 65536 + 64)});
    steps.push_back({"back to the file", base});
    std::string other = base;
    std::reverse(other.begin() + 1000, other.end());
    steps.push_back({"other bytes of the same size", other});
    steps.push_back({"a line too long for the rule", turned(70000, 'x').replace(70000, 1, std::string(40000, '\xC1'))});
    steps.push_back({"back to the file", base});
    steps.push_back({"a byte-order mark in front", "\xEF\xBB\xBF" + base});
    steps.push_back({"back to the file", base});
    steps.push_back({"large enough to be mapped", base + base + base + base});
    steps.push_back({"back to the file", base});
    const PageRule rule = greek_rule(32767);

    for (const BulkPath path : paths) {
        const ScopedBulkPath chosen(path);
        PageLines::Remembered last;
        for (const auto& [name, bytes] : steps) {
            SCOPED_TRACE(::testing::Message() << path_name(path) << " path, " << name);
            m_temp.write("page.txt", bytes);
            auto fresh = PageLines::scan("C:\\page.txt", rule);
            auto opened = open_for_reading("C:\\page.txt");
            ASSERT_TRUE(fresh.ok() && opened.ok());
            auto again = PageLines::scan("C:\\page.txt", rule, opened.value(), &last);
            ASSERT_TRUE(again.ok());
            ASSERT_EQ(again.value().has_value(), fresh.value().has_value());
            if (!fresh.value()) continue;
            const PageLines& expected = *fresh.value();
            const PageLines& counted = *again.value();
            ASSERT_EQ(counted.size(), expected.size());
            for (std::size_t k = 0; k < expected.size(); k += 1 + (k % 13) * 17) {
                auto want = expected.raw(k, rule);
                auto got = counted.raw(k, rule);
                ASSERT_TRUE(want.ok() && got.ok()) << "fitting line " << k;
                ASSERT_EQ(got.value(), want.value()) << "fitting line " << k;
            }
        }
    }
}

}  // namespace
