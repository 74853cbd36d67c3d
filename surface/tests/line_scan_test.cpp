// Block-wise line reading against the whole-file reading it must agree with, at block edges too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "surface/code_page.h"
#include "surface/first_lines.h"
#include "surface/kept_lines.h"
#include "surface/mapped_bytes.h"
#include "surface/non_blank_lines.h"
#include "surface/page_lines.h"
#include "surface/text.h"
#include "surface/testing/generated_words.h"
#include "surface/testing/raw_lines.h"
#include "surface/testing/temp_folder.h"
#include "surface/text_file.h"

namespace {

using namespace surface;
using surface::testing::Alphabet;
using surface::testing::GeneratedWords;

// Lines of every length a word file's lines have, in the highest ASCII byte, with one byte above
// it at each place in turn: the check reads short lines in words that overlap.
TEST(HasNonAscii, FindsOneHighByteAtEveryPlaceOfEveryLength) {
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string ascii(n, '\x7F');
        EXPECT_FALSE(has_non_ascii(ascii)) << "length " << n;
        for (std::size_t k = 0; k < n; ++k) {
            for (const char high : {'\x80', '\xFF'}) {
                std::string line = ascii;
                line[k] = high;
                EXPECT_TRUE(has_non_ascii(line)) << "length " << n << ", byte " << k;
            }
        }
    }
}

TEST(Utf8Check, SameVerdictAsTheWholeTextCheckWhereverItIsCut) {
    const std::string cases[] = {
        "", "plain", "άλφα", "\xC0\x80", "\xC2\x80", "\xE0\x9F\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF",
        "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "ab\xCE", "\xCE\xB1\xCE", "\x80", "abcdefghijklmnopqrstuvwxyzαβγ", "\xFF" "abc",
        std::string(40, 'a') + "\xE2\x82", std::string(40, 'a') + "\xE2\x82\xAC" + std::string(20, 'b'),
    };
    for (const std::string& text : cases) {
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(text) << " cut at " << cut);
            Utf8Check check;
            check.feed(std::string_view(text).substr(0, cut));
            check.feed(std::string_view(text).substr(cut));
            EXPECT_EQ(!check.failed() && check.complete(), utf8::is_valid(text));
        }
    }
}


// Small letters and the code page's Greek letters inside, anything but '1' and 0xFF at the ends.
PageRule test_rule(std::size_t longest) {
    PageRule rule;
    for (int b = 0; b < 256; ++b) {
        rule.inner[static_cast<std::size_t>(b)] = (b >= 'a' && b <= 'z') || (b >= 0xC1 && b <= 0xF9 && b != 0xD2);
        rule.end[static_cast<std::size_t>(b)] = b != '1' && b != 0xFF && b != '\r' && b != '\n';
    }
    rule.shortest = 3;
    rule.longest = longest;
    return rule;
}

class LineScanTest : public ::testing::Test {
protected:
    // The bulk count agrees with the rule applied line by line, where it takes the file at all.
    void expect_page_lines_agree(const std::string& bytes, std::size_t longest) {
        m_temp.write("page.txt", bytes);
        const PageRule rule = test_rule(longest);
        auto scanned = PageLines::scan("C:\\page.txt", rule);
        ASSERT_TRUE(scanned.ok());
        Utf8Check check;
        check.feed(std::string_view(bytes).substr(0, 64 * 1024));
        const bool long_line = [&] {
            for (const std::string_view line : surface::testing::raw_lines(bytes))
                if (line.size() > longest) return true;
            return false;
        }();
        ASSERT_EQ(scanned.value().has_value(), check.failed() && !long_line);
        if (!scanned.value()) return;
        std::vector<std::string> fitting;
        for (const std::string_view line : surface::testing::raw_lines(bytes))
            if (rule.fits(line)) fitting.emplace_back(line);
        const PageLines& lines = *scanned.value();
        EXPECT_EQ(lines.empty(), bytes.empty());
        ASSERT_EQ(lines.size(), fitting.size());
        for (std::size_t k = 0; k < fitting.size(); k += 1 + fitting.size() / 300) {
            auto raw = lines.raw(k, rule);
            ASSERT_TRUE(raw.ok());
            EXPECT_EQ(raw.value(), fitting[k]) << "fitting line " << k;
        }
    }

    // Every way of reading the file gives what the whole-file reading gives.
    void expect_same_as_whole_file(const std::string& bytes) {
        m_temp.write("lines.txt", bytes);
        const auto whole = read_text_file("C:\\lines.txt");
        ASSERT_TRUE(whole.ok());
        const std::vector<std::string>& expected = whole.value().lines;

        for (const std::size_t count : {std::size_t{1}, std::size_t{100}, expected.size() + 1}) {
            SCOPED_TRACE(::testing::Message() << "first " << count << " lines");
            const auto first = read_first_lines("C:\\lines.txt", count);
            ASSERT_TRUE(first.ok());
            const std::vector<std::string> head(expected.begin(), expected.begin() + std::min(count, expected.size()));
            EXPECT_EQ(first.value().strings(), head);
        }

        // Lines of 3, 6, 9... characters are kept: a rule that depends on the encoding, as a game's may.
        const auto every_third = [](std::string_view raw, Encoding encoding) {
            return text::length(decode_line(raw, encoding)) % 3 == 0;
        };
        auto kept = KeptLines::scan("C:\\lines.txt", every_third);
        ASSERT_TRUE(kept.ok());
        EXPECT_EQ(kept.value().lines(), expected.size());
        EXPECT_EQ(kept.value().encoding(), whole.value().encoding);
        std::vector<std::string> wanted;
        for (const std::string& line : expected)
            if (text::length(line) % 3 == 0) wanted.push_back(line);
        ASSERT_EQ(kept.value().size(), wanted.size());
        for (std::size_t k = 0; k < wanted.size(); k += 1 + wanted.size() / 50) {
            auto raw = kept.value().raw(k, every_third);
            ASSERT_TRUE(raw.ok());
            EXPECT_EQ(decode_line(raw.value(), kept.value().encoding()), wanted[k]) << "kept line " << k;
        }

        std::vector<std::string> words;
        for (const std::string& line : expected)
            if (const auto first = line.find_first_not_of(' '); first != std::string::npos) words.push_back(line.substr(first));
        for (const BulkPath path : {BulkPath::Avx512, BulkPath::Avx2, BulkPath::Plain}) {
            if (!processor_has(path)) continue;
            SCOPED_TRACE(::testing::Message() << "non-blank count, path " << static_cast<int>(path));
            const ScopedBulkPath chosen(path);
            auto non_blank = NonBlankLines::scan("C:\\lines.txt");
            ASSERT_TRUE(non_blank.ok());
            EXPECT_EQ(non_blank.value().empty(), expected.empty());
            EXPECT_EQ(non_blank.value().encoding(), whole.value().encoding);
            ASSERT_EQ(non_blank.value().size(), words.size());
            for (std::size_t k = 0; k < words.size(); k += 1 + words.size() / 200) {
                auto raw = non_blank.value().from_first_non_space(k);
                ASSERT_TRUE(raw.ok());
                EXPECT_EQ(decode_line(raw.value(), non_blank.value().encoding()), words[k]) << "non-blank line " << k;
            }
        }
    }

    surface::testing::TempFolder m_temp{"line_scan_test"};
    surface::testing::ScopedEnvironment m_drive{"GALLIX_DRIVE_C", m_temp.path().string()};
};

TEST_F(LineScanTest, LineEndsAndCharactersCutByTheEdgeOfAReadBlock) {
    // A whole read block, and the first small read of the first lines and a checkpoint of the
    // non-blank count, which are both 4 KiB.
    const std::size_t edges[] = {4 * 1024, 64 * 1024};
    const std::string features[] = {"\r\n", "\r", "\n", "\r\r\n\n", "αβ", "\xE1\xE2", "\xCE", "\r\n   ", "\n  \r\n"};
    for (const std::size_t block : edges)
    for (const std::string& feature : features) {
        for (std::size_t before = block - 4; before <= block + 1; ++before) {
            SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(feature) << " at " << before);
            std::string bytes;
            while (bytes.size() + 10 < before) bytes += "abcdefgh\r\n";
            bytes += std::string(before - bytes.size(), 'x') + feature + "tail\r\nend";
            expect_same_as_whole_file(bytes);
            // The same, spoilt for UTF-8 at once, for the code-page count.
            expect_page_lines_agree("\xE1\xE2\r\n" + bytes, 40);
            expect_page_lines_agree("\xE1\xE2\r\n" + bytes, 1000000);
        }
    }
}

// A scan reads what the file held when it was opened: bytes another program adds meanwhile
// neither lengthen the last line nor add lines, and a file that keeps growing still has an end.
TEST_F(LineScanTest, WhatIsAddedAfterTheOpenIsNotRead) {
    const std::string before = "CAT\r\nDOG";
    const std::string added = "GY\r\nEXTRA\r\n";
    m_temp.write("lines.txt", before);
    auto scan = LineScan::open("C:\\lines.txt");
    ASSERT_TRUE(scan.ok());
    auto non_blank = NonBlankLines::scan("C:\\lines.txt");
    ASSERT_TRUE(non_blank.ok());
    m_temp.write("lines.txt", before + added);

    std::vector<std::string> lines;
    ASSERT_TRUE(scan.value().lines([&](std::string_view raw, std::uint64_t) {
        lines.emplace_back(raw);
        return true;
    }).ok());
    EXPECT_EQ(lines, (std::vector<std::string>{"CAT", "DOG"}));
    ASSERT_EQ(non_blank.value().size(), 2u);
    auto last = non_blank.value().from_first_non_space(1);
    ASSERT_TRUE(last.ok());
    EXPECT_EQ(last.value(), "DOG");
}

// A file that came whole in the count's first read is kept: the line found again is the one
// counted, whatever another program writes over the file meanwhile.
TEST_F(LineScanTest, SmallFileGivesTheLinesItWasCountedWith) {
    const std::string page = "\xE1\xE2\xE3\r\n";  // no UTF-8, so the bulk page count takes the file
    const std::string cases[] = {
        page + "  cat\r\n\r\ndog\n  bird  ",
        "\xEF\xBB\xBF" "cat\r\n  dog\r\n",
        page + std::string(CountedFile::kept_size - page.size() - 6, 'a') + "\r\ndog\n",  // exactly the kept size
    };
    const PageRule rule = test_rule(32767);
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        ASSERT_LE(bytes.size(), CountedFile::kept_size);
        m_temp.write("small.txt", bytes);
        auto non_blank = NonBlankLines::scan("C:\\small.txt");
        ASSERT_TRUE(non_blank.ok());
        auto page_lines = PageLines::scan("C:\\small.txt", rule);
        ASSERT_TRUE(page_lines.ok());
        std::vector<std::string> counted;
        for (std::size_t k = 0; k < non_blank.value().size(); ++k) counted.push_back(non_blank.value().from_first_non_space(k).value());
        std::vector<std::string> counted_page;
        if (page_lines.value()) {
            for (std::size_t k = 0; k < page_lines.value()->size(); ++k) counted_page.push_back(page_lines.value()->raw(k, rule).value());
        }

        std::string other = bytes;
        for (char& c : other) if (c != '\r' && c != '\n') c = 'q';
        m_temp.write("small.txt", other);
        for (std::size_t k = 0; k < counted.size(); ++k) {
            auto again = non_blank.value().from_first_non_space(k);
            ASSERT_TRUE(again.ok());
            EXPECT_EQ(again.value(), counted[k]);
        }
        for (std::size_t k = 0; k < counted_page.size(); ++k) {
            auto again = page_lines.value()->raw(k, rule);
            ASSERT_TRUE(again.ok());
            EXPECT_EQ(again.value(), counted_page[k]);
        }
    }
}

TEST_F(LineScanTest, OddFilesReadAsTheWholeFileDoes) {
    const std::string cases[] = {
        "",
        "\r\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF" "άλφα\r\n\xFF\r\n",
        "one line without an end",
        std::string(200000, 'a') + "\r\n" + std::string(70000, 'b'),  // lines longer than a block
        std::string(MappedBytes::smallest, 'a') + "\r\n  x",            // a mapped file's last byte alone makes a word
        std::string(100000, 'a') + "\r\n" + "αβγ\r\n",                  // UTF-8 settled after the first block
        std::string(100000, 'a') + "\r\n" + "αβγ\r\n\xFF",              // one stray byte far down
        std::string(63, ' ') + "\r\n" + std::string(130, ' ') + "x \r  y\n",  // runs of spaces over 64-byte edges
        // Runs of spaces that fill whole 64-byte blocks and go on over 512-byte groups of them,
        // ending in a word, in a line end, and at the end of the file.
        std::string(600, 'w') + "\n" + std::string(1100, ' ') + "x\n" + std::string(1030, ' ') + "\r\n" +
            std::string(511, 'a') + "\n" + std::string(1024, ' ') + "b\r" + std::string(2000, ' '),
        // A block of nothing but line starts and spaces, where no space run carries over: after a
        // line end at the end of the block before, within a group and across two groups.
        std::string(63, 'a') + "\n" + "\n\n\nx" + std::string(60, ' ') + "\n" + std::string(1000, 'z'),
        std::string(511, 'a') + "\n" + "\n\nx" + std::string(61, ' ') + "\n" + std::string(1000, 'z'),
        "   ",
        "\xEF\xBB\xBF  \r\n word",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 40)));
        expect_same_as_whole_file(bytes);
    }
}

// Lines of one to four bytes on each side of a 64-byte edge, so that every short line and every
// end byte meets the edge somewhere.
TEST_F(LineScanTest, CodePageLinesCountedInBulkAtEveryEdge) {
    const std::string pieces[] = {"ab", "abc", "\xE1\xE2\xE3", "1bc", "ab1", "a1c", "\xFF" "bc", "a\xD2" "c", "abcd", "a"};
    const std::string ends[] = {"\r\n", "\n", "\r"};
    for (std::size_t shift = 0; shift < 64; ++shift) {
        SCOPED_TRACE(::testing::Message() << "shift " << shift);
        std::string bytes = "\xE1\xE2" + std::string(shift, 'q') + "\n";
        for (int round = 0; round < 6; ++round)
            for (std::size_t p = 0; p < std::size(pieces); ++p) bytes += pieces[p] + ends[(p + round) % 3];
        expect_page_lines_agree(bytes, 40);
        expect_page_lines_agree(bytes + "abc", 40);  // a last line without its end
    }
    const GeneratedWords greek{Alphabet::Greek, Encoding::Windows1253, false, 30000, 15};
    expect_page_lines_agree(surface::testing::generate_words(greek), 40);
    expect_page_lines_agree(surface::testing::generate_words(greek), 20);  // too long for the bulk count
    expect_page_lines_agree("", 40);
}

TEST_F(LineScanTest, GeneratedFilesInEveryEncoding) {
    const GeneratedWords files[] = {
        {Alphabet::Greek, Encoding::Windows1253, false, 20000, 11},
        {Alphabet::Greek, Encoding::Utf8, false, 20000, 12},
        {Alphabet::Latin, Encoding::Utf8, true, 20000, 13},
        {Alphabet::Latin, Encoding::Windows1253, false, 20000, 14},
        // Large enough to be counted from a mapping, with and without a byte-order mark.
        {Alphabet::Greek, Encoding::Windows1253, false, 120000, 16},
        {Alphabet::Latin, Encoding::Utf8, true, 120000, 17},
    };
    for (const GeneratedWords& file : files) {
        SCOPED_TRACE(::testing::Message() << "seed " << file.seed);
        expect_same_as_whole_file(surface::testing::generate_words(file));
    }
}

}  // namespace
