// A count of non-blank lines that keeps the bytes it read, against a count from nothing, as the file changes between counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "surface/bulk_path.h"
#include "surface/non_blank_lines.h"
#include "surface/testing/generated_words.h"
#include "surface/testing/temp_folder.h"
#include "surface/text_file.h"

namespace {

using namespace surface;
using surface::testing::Alphabet;

// The counts read in chunks of this size.
constexpr std::size_t chunk = 64 * 1024;

using Steps = std::vector<std::pair<std::string, std::string>>;

// Bytes turned on each side of the edges between reads and inside a checkpoint, where the count
// takes up what the count before noted, and each time the file as it was again.
void add_turned_bytes(Steps& steps, const std::string& base) {
    const auto turned = [&](std::size_t at, char to) {
        std::string bytes = base;
        bytes[at] = bytes[at] == to ? 'q' : to;
        return bytes;
    };
    for (const std::size_t edge : {chunk, 2 * chunk, 5 * chunk}) {
        for (const std::size_t at : {edge - 1, edge, edge + 1, edge + 5000}) {
            for (const char to : {'\n', '\r', ' ', 'q', '\xC1'}) {
                steps.push_back({"byte " + std::to_string(at) + " turned to " + std::to_string(static_cast<unsigned char>(to)),
                                 turned(at, to)});
            }
            steps.push_back({"back to the file", base});
        }
        // A run of spaces that starts a line before the edge and ends after it, once in a word and
        // once in the line's end; and a CR LF split by the edge.
        std::string spaces = base;
        spaces.replace(edge - 3, 3, "\n  ");
        spaces.replace(edge, 2, "  ");
        spaces[edge + 2] = 'w';
        steps.push_back({"spaces across " + std::to_string(edge) + " before a word", spaces});
        // The same bytes from the edge on, but the pass meets them otherwise: the line now starts
        // before the run of spaces, so the word after the edge is no longer its first.
        std::string earlier = spaces;
        earlier[edge - 3] = 'x';
        steps.push_back({"a letter before the spaces across " + std::to_string(edge), earlier});
        spaces[edge + 2] = '\n';
        steps.push_back({"spaces across " + std::to_string(edge) + " before a line end", spaces});
        std::string split = base;
        split.replace(edge - 1, 2, "\r\n");
        steps.push_back({"a CR LF across " + std::to_string(edge), split});
    }
}

class NonBlankLinesTest : public ::testing::Test {
protected:
    // Every path, with one Remembered through all the steps: each count agrees with a count of
    // the same bytes that remembers nothing.
    void expect_agree(const Steps& steps) {
        for (const BulkPath path : {BulkPath::Avx512, BulkPath::Avx2, BulkPath::Plain}) {
            const ScopedBulkPath chosen(path);
            NonBlankLines::Remembered last;
            for (const auto& [name, bytes] : steps) {
                SCOPED_TRACE(::testing::Message() << "path " << static_cast<int>(path) << ", " << name);
                m_temp.write("bank.txt", bytes);
                auto fresh = NonBlankLines::scan("C:\\bank.txt");
                auto opened = open_for_reading("C:\\bank.txt");
                ASSERT_TRUE(fresh.ok() && opened.ok());
                auto again = NonBlankLines::scan("C:\\bank.txt", opened.value(), &last);
                ASSERT_TRUE(again.ok());
                const NonBlankLines& expected = fresh.value();
                const NonBlankLines& counted = again.value();
                ASSERT_EQ(counted.size(), expected.size());
                EXPECT_EQ(counted.empty(), expected.empty());
                EXPECT_EQ(counted.encoding(), expected.encoding());
                for (std::size_t k = 0; k < expected.size(); k += 1 + (k % 13) * 11) {
                    auto want = expected.from_first_non_space(k);
                    auto got = counted.from_first_non_space(k);
                    ASSERT_TRUE(want.ok() && got.ok()) << "non-blank line " << k;
                    ASSERT_EQ(got.value(), want.value()) << "non-blank line " << k;
                }
            }
        }
    }

    surface::testing::TempFolder m_temp{"non_blank_lines_test"};
    surface::testing::ScopedEnvironment m_drive{"GALLIX_DRIVE_C", m_temp.path().string()};
};

TEST_F(NonBlankLinesTest, CountingAgainAgreesWithACountFromNothing) {
    const std::string base = surface::testing::generate_words({Alphabet::Greek, Encoding::Windows1253, false, 50000, 3});
    ASSERT_GT(base.size(), 6 * chunk);
    ASSERT_LT(base.size(), std::size_t{1} << 20);
    Steps steps = {{"the file", base}, {"the same again", base}};
    add_turned_bytes(steps, base);
    const std::string longer = base + "\r\nword\r\n  ";
    steps.push_back({"words added", longer});
    steps.push_back({"words added, the same again", longer});
    steps.push_back({"cut inside the last read", base.substr(0, base.size() - 100)});
    steps.push_back({"cut at a read's edge", base.substr(0, 3 * chunk)});
    steps.push_back({"back to the file", base});
    steps.push_back({"cut inside a checkpoint", base.substr(0, 3 * chunk + 100)});
    steps.push_back({"back to the file", base});
    // The pass goes on from where the last count's bytes ended: inside the last line, or after it.
    const std::string unended = base.substr(0, base.find_last_not_of("\r\n") + 1);
    steps.push_back({"the last line without its end", unended});
    steps.push_back({"a letter added to the last line", unended + "x"});
    steps.push_back({"spaces added to the last line", unended + "  "});
    steps.push_back({"then a word on a line of its own", unended + "  \nword"});
    // Ending inside a line at a read's edge, and then going on past it.
    std::string to_edge = base.substr(0, 4 * chunk);
    to_edge.back() = 'a';
    steps.push_back({"a file that ends inside a line at a read's edge", to_edge});
    steps.push_back({"that line going on past the edge", to_edge + "x"});
    steps.push_back({"back to the file", base});
    std::string other = base;
    std::reverse(other.begin() + 1000, other.end());
    steps.push_back({"other bytes of the same size", other});
    steps.push_back({"a byte-order mark in front", "\xEF\xBB\xBF" + base});
    steps.push_back({"the byte-order mark, the same again", "\xEF\xBB\xBF" + base});
    steps.push_back({"the byte-order mark, turned after it", "\xEF\xBB\xBF" + base.substr(0, 4 * chunk) + "  \n"});
    steps.push_back({"back to the file", base});
    steps.push_back({"small", base.substr(0, 3000)});
    steps.push_back({"back to the file", base});
    steps.push_back({"large enough to be mapped", base + base + base + base});
    steps.push_back({"back to the file", base});
    steps.push_back({"only blank lines", std::string(5 * chunk, ' ') + "\r\n \n"});
    steps.push_back({"back to the file", base});
    expect_agree(steps);
}

// Whether the file reads as UTF-8 is settled by all of it, so a count that goes on from a
// checkpoint must go on with the check as it stood there.
TEST_F(NonBlankLinesTest, TheEncodingFollowsTheBytesThatChanged) {
    const std::string utf8 = surface::testing::generate_words({Alphabet::Greek, Encoding::Utf8, false, 30000, 4});
    std::string ascii = surface::testing::generate_words({Alphabet::Latin, Encoding::Windows1253, false, 30000, 5});
    ascii.erase(std::remove_if(ascii.begin(), ascii.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
                ascii.end());
    ASSERT_GT(utf8.size(), 4 * chunk);
    ASSERT_GT(ascii.size(), 4 * chunk);
    Steps steps = {{"UTF-8", utf8}, {"UTF-8 again", utf8}};
    std::string spoiled = utf8;
    spoiled[3 * chunk + 10] = '\xFF';
    steps.push_back({"UTF-8 spoiled after the third read", spoiled});
    steps.push_back({"UTF-8 again", utf8});
    // A sequence cut by the end of the file.
    steps.push_back({"UTF-8 that ends inside a character", utf8 + "\xCE"});
    steps.push_back({"UTF-8 again", utf8});
    steps.push_back({"ASCII only", ascii});
    std::string greek_late = ascii;
    greek_late.replace(3 * chunk + 10, 2, "\xCE\xB1");
    steps.push_back({"ASCII with one Greek letter in UTF-8 after the third read", greek_late});
    steps.push_back({"ASCII only again", ascii});
    // What the bytes before the change showed must hold on: a byte that cannot be UTF-8 near the
    // start, or one Greek letter in UTF-8 there, and a letter turned after the third read.
    const auto turned_late = [&](std::string bytes) {
        bytes[3 * chunk + 5] = bytes[3 * chunk + 5] == 'q' ? 'r' : 'q';
        return bytes;
    };
    std::string not_utf8 = greek_late;
    not_utf8[100] = '\xFF';
    steps.push_back({"not UTF-8 from its start", not_utf8});
    steps.push_back({"not UTF-8 from its start, a letter turned later", turned_late(not_utf8)});
    std::string greek_early = ascii;
    greek_early.replace(100, 2, "\xCE\xB1");
    steps.push_back({"one Greek letter in UTF-8 at the start", greek_early});
    steps.push_back({"one Greek letter in UTF-8 at the start, a letter turned later", turned_late(greek_early)});
    expect_agree(steps);
}

}  // namespace
