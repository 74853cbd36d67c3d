// The first lines of a file from one read of its start, against the whole-file reading, and read again only when its bytes changed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "surface/code_page.h"
#include "surface/first_lines.h"
#include "surface/kept_lines.h"
#include "surface/testing/generated_words.h"
#include "surface/testing/raw_lines.h"
#include "surface/testing/temp_folder.h"
#include "surface/text_file.h"

namespace {

using namespace surface;
using surface::testing::Alphabet;
using surface::testing::GeneratedWords;

class FirstLinesTest : public ::testing::Test {
protected:
    // Decoded and raw, at every count around the number of lines, the first lines are those of
    // the whole-file reading; the raw ones read in the encoding that reading found.
    void expect_as_whole_file(const std::string& bytes) {
        m_temp.write("first.txt", bytes);
        const auto whole = read_text_file("C:\\first.txt");
        ASSERT_TRUE(whole.ok());
        const std::vector<std::string>& expected = whole.value().lines;
        std::string_view content(bytes);
        if (whole.value().bom) content.remove_prefix(3);
        const std::vector<std::string_view> raw = surface::testing::raw_lines(content);
        ASSERT_EQ(raw.size(), expected.size());

        std::vector<std::size_t> counts = {0, 1, 2, 100, 511, 512, 513, expected.size() + 1};
        if (expected.size() > 1) counts.push_back(expected.size() - 1);
        counts.push_back(expected.size());
        for (const std::size_t count : counts) {
            SCOPED_TRACE(::testing::Message() << "first " << count << " lines");
            const std::size_t n = std::min(count, expected.size());
            const auto decoded = read_first_lines("C:\\first.txt", count);
            ASSERT_TRUE(decoded.ok());
            EXPECT_EQ(decoded.value().strings(), std::vector<std::string>(expected.begin(), expected.begin() + n));

            const auto as_read = read_first_lines("C:\\first.txt", count, LineForm::Raw);
            ASSERT_TRUE(as_read.ok());
            ASSERT_EQ(as_read.value().size(), n);
            bool non_ascii = false;
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(as_read.value()[i], raw[i]) << "line " << i;
                non_ascii = non_ascii || has_non_ascii(raw[i]);
            }
            // Lines of plain ASCII read alike either way; their encoding is only asked of the mark.
            if (non_ascii || whole.value().bom) {
                EXPECT_EQ(as_read.value().encoding(), whole.value().encoding);
            }
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_EQ(decode_line(as_read.value()[i], as_read.value().encoding()), expected[i]) << "line " << i;
        }
    }

    surface::testing::TempFolder m_temp{"first_lines_test"};
    surface::testing::ScopedEnvironment m_drive{"GALLIX_DRIVE_C", m_temp.path().string()};
};

// The one read of the start takes 4 KiB: the cases put each kind of line end, character and
// mark on each side of that edge, and at the start and end of a file that fits in it.
TEST_F(FirstLinesTest, SameLinesAsTheWholeFileAtTheEdgeOfTheFirstRead) {
    constexpr std::size_t edge = 4096;
    const std::string features[] = {"\r\n", "\r", "\n", "\r\r\n\n", "αβ", "\xE1\xE2", "\xCE", "\xEF\xBB\xBF", ""};
    for (const std::string& feature : features) {
        for (std::size_t before = edge - 3; before <= edge + 1; ++before) {
            for (const std::string& tail : {std::string(), std::string("tail\r\nend"), std::string("\r\n")}) {
                SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(feature) << " at " << before << " then "
                                                  << ::testing::PrintToString(tail));
                std::string bytes;
                // Lines of 3 to 9 bytes, so that the lines' edges meet the 64-byte blocks everywhere.
                for (std::size_t k = 0; bytes.size() + 12 < before; ++k) bytes += std::string(3 + k % 7, 'a' + k % 26) + "\r\n";
                bytes += std::string(before - bytes.size(), 'x') + feature + tail;
                expect_as_whole_file(bytes);
            }
        }
    }
}

TEST_F(FirstLinesTest, SameLinesAsTheWholeFileForOddAndGeneratedFiles) {
    const std::string cases[] = {
        "",
        "\r",
        "\n",
        "\r\n",
        "\r\r",
        "\n\r",
        "a",
        "\xEF\xBB",         // shorter than a mark
        "\xEF\xBB\xBF",     // a mark alone
        "\xEF\xBB\xBF\r\n",
        "\xEF\xBB\xBF" "άλφα\r\n\xFF\r\nβ",  // ill-formed UTF-8 after a mark
        "άλφα\r\nβήτα",                      // UTF-8 settled by the end of the file
        "άλφα\r\n\xE1",                      // spoilt by the last byte
        "plain\r\nascii\nonly\r",
        std::string(63, 'a') + "\r\n" + std::string(64, 'b') + "\r" + "\n" + std::string(1, '\xE1'),
        std::string(63, 'a') + "\r" + "\n" + "b",  // a CR LF across two blocks
        std::string(127, 'a') + "\r",
        // The only letter above ASCII in a line's part in the block before the one it ends in.
        std::string(60, 'a') + "\r\n" + "\xE1" + std::string(80, 'b') + "\r\nc",
        std::string(60, 'a') + "\r\n" + "\xCE\xB1" + std::string(140, 'b'),
        std::string("\0\0\r\n\0", 5),
        std::string(5000, 'a') + "\r\nb",           // the first line longer than the first read
        [] { std::string lines; for (int k = 0; k < 511; ++k) lines += "a\r"; return lines + "b"; }(),
        [] { std::string lines; for (int k = 0; k < 512; ++k) lines += "a\n"; return lines + "b"; }(),
        [] { std::string lines; for (int k = 0; k < 1500; ++k) lines += "\xE1\n"; return lines; }(),
        std::string(4000, 'a') + "\r\n" + "αβγ",    // UTF-8 only after the first read
        std::string(4000, 'a') + "\r\nαβγ\r\n" + std::string(200, 'c') + "\xFF",  // spoilt far down
        "\xE1\r\n" + std::string(5000, 'b'),        // settled as the code page at once, a long last line
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 40)));
        expect_as_whole_file(bytes);
    }
    const GeneratedWords files[] = {
        {Alphabet::Greek, Encoding::Windows1253, false, 100, 21},
        {Alphabet::Greek, Encoding::Utf8, false, 100, 22},
        {Alphabet::Latin, Encoding::Utf8, true, 100, 23},
        {Alphabet::Latin, Encoding::Windows1253, false, 100, 24},
        {Alphabet::Greek, Encoding::Windows1253, false, 3000, 25},
        {Alphabet::Greek, Encoding::Utf8, false, 3000, 26},
    };
    for (const GeneratedWords& file : files) {
        SCOPED_TRACE(::testing::Message() << "seed " << file.seed);
        expect_as_whole_file(surface::testing::generate_words(file));
    }
}

// Lines read again are kept only when the file holds the very bytes they came from; any other
// change between the two readings gives the lines of the file as it is then.
TEST_F(FirstLinesTest, ReadAgainKeepsTheLinesOnlyForTheSameBytes) {
    const std::string start = "Ana Nan\r\nAgnes Varda\r\n\xE1\xE2\r\n";
    std::string big = start;
    while (big.size() <= 5000) big += "zzzz\r\n";
    struct Case {
        const char* name;
        std::string first;
        std::string then;
        bool afresh;
    };
    const Case cases[] = {
        {"the same bytes", start, start, false},
        {"one byte changed", start, "Ana Nam\r\nAgnes Varda\r\n\xE1\xE2\r\n", true},
        {"one Greek byte changed", start, "Ana Nan\r\nAgnes Varda\r\n\xE1\xE3\r\n", true},
        {"grown by a line", start, start + "Jean Vigo\r\n", true},
        {"grown by a line end only", "Ana Nan", "Ana Nan\r\n", true},
        {"cut short", start, start.substr(0, 9), true},
        {"emptied", start, "", true},
        {"grown past the first read", start, big, true},
        {"cut to the first read", big, start, true},
        {"the same start of a long file", big, big, false},
        // The first lines and their encoding come from the start alone: bytes far down do not change them.
        {"a long file changed far down", big, big.substr(0, big.size() - 3) + "y\r\n", false},
        // Here the encoding needs the whole file, so nothing is kept.
        {"lines the start does not settle", "αβ\r\n" + std::string(5000, 'a'), "αβ\r\n" + std::string(5000, 'a'), true},
    };
    // Opened each time, and read through the descriptor held from the reading before.
    for (const bool holding : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (holding ? ", held open" : ""));
            m_temp.write("again.txt", c.first);
            FirstLines lines;
            HeldFile held;
            const Rereading how{holding ? &held : nullptr};
            auto first = read_first_lines_again("C:\\again.txt", 100, lines, LineForm::Decoded, how);
            ASSERT_TRUE(first.ok());
            EXPECT_TRUE(first.value());
            m_temp.write("again.txt", c.then);
            auto then = read_first_lines_again("C:\\again.txt", 100, lines, LineForm::Decoded, how);
            ASSERT_TRUE(then.ok());
            EXPECT_EQ(then.value(), c.afresh);
            const auto fresh = read_first_lines("C:\\again.txt", 100);
            ASSERT_TRUE(fresh.ok());
            EXPECT_EQ(lines.strings(), fresh.value().strings());
        }
    }
}

TEST_F(FirstLinesTest, ReadAgainSeesAFileReplacedOrGoneAndKeepsTheLinesOnFailure) {
    for (const bool holding : {false, true}) {
        SCOPED_TRACE(holding ? "held open" : "opened each time");
        m_temp.write("again.txt", "Ana Nan\r\n");
        FirstLines lines;
        HeldFile held;
        const Rereading how{holding ? &held : nullptr};
        ASSERT_TRUE(read_first_lines_again("C:\\again.txt", 100, lines, LineForm::Decoded, how).ok());
        // Another file of the same size put in its place: a held descriptor still reads the old one.
        m_temp.write("other.txt", "Bob Dyl\r\n");
        std::filesystem::rename(m_temp.path() / "other.txt", m_temp.path() / "again.txt");
        auto replaced = read_first_lines_again("C:\\again.txt", 100, lines, LineForm::Decoded, how);
        ASSERT_TRUE(replaced.ok());
        EXPECT_TRUE(replaced.value());
        EXPECT_EQ(lines.strings(), std::vector<std::string>{"Bob Dyl"});

        // The same reading asked for fewer lines, or for the raw bytes, is one of its own.
        auto fewer = read_first_lines_again("C:\\again.txt", 1, lines, LineForm::Decoded, how);
        ASSERT_TRUE(fewer.ok());
        EXPECT_TRUE(fewer.value());
        auto raw = read_first_lines_again("C:\\again.txt", 1, lines, LineForm::Raw, how);
        ASSERT_TRUE(raw.ok());
        EXPECT_TRUE(raw.value());

        std::filesystem::remove(m_temp.path() / "again.txt");
        auto gone = read_first_lines_again("C:\\again.txt", 100, lines, LineForm::Decoded, how);
        ASSERT_FALSE(gone.ok());
        EXPECT_EQ(gone.error().kind, FileErrorKind::NotFound);
        EXPECT_EQ(lines.strings(), std::vector<std::string>{"Bob Dyl"});
        EXPECT_FALSE(held.holding());
    }
}

std::size_t open_descriptors() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                  std::filesystem::directory_iterator()));
}

// However often the file is replaced, one descriptor at most stays open for it, and none once
// the holder lets it go.
TEST_F(FirstLinesTest, AHeldFileKeepsOneDescriptorWhateverBecomesOfThePath) {
    const std::size_t before = open_descriptors();
    {
        HeldFile held;
        FirstLines lines;
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(round);
            for (const std::string name : {"Ana Nan ", "Bob Dyl "}) {
                m_temp.write("other.txt", name + std::to_string(round) + "\r\n");
                std::filesystem::rename(m_temp.path() / "other.txt", m_temp.path() / "held.txt");
                ASSERT_TRUE(read_first_lines_again("C:\\held.txt", 100, lines, LineForm::Decoded, {&held}).ok());
                EXPECT_EQ(lines.strings(), std::vector<std::string>{name + std::to_string(round)});
                EXPECT_LE(open_descriptors(), before + 1);
            }
            // Lines the first read does not settle are read on by a scan that takes the file over.
            m_temp.write("held.txt", "\xCE\xB1\r\n" + std::string(5000, 'a'));
            ASSERT_TRUE(read_first_lines_again("C:\\held.txt", 100, lines, LineForm::Decoded, {&held}).ok());
            EXPECT_EQ(lines.size(), 2u);
            EXPECT_LE(open_descriptors(), before + 1);
        }
    }
    EXPECT_EQ(open_descriptors(), before);
}

// Longer than a tick of the clock the file system stamps changes with.
void let_the_clock_tick() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// Each change right after a reading of a file that had settled makes the stamp differ, and the
// lines kept are then no longer taken for the file's.
TEST_F(FirstLinesTest, AStampSeesEveryChangeSinceASettledReading) {
    const auto path = m_temp.path() / "stamp.txt";
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"other bytes of the same size", [&] { m_temp.write("stamp.txt", "Bob Dyl\r\n"); }},
        {"the same bytes written again", [&] { m_temp.write("stamp.txt", "Ana Nan\r\n"); }},
        {"a line added", [&] { std::ofstream(path, std::ios::app) << "Eve Lin\r\n"; }},
        {"a copy of the same bytes put in its place",
         [&] {
             m_temp.write("copy.txt", "Ana Nan\r\n");
             std::filesystem::rename(m_temp.path() / "copy.txt", path);
         }},
        {"removed", [&] { std::filesystem::remove(path); }},
        {"a folder in its place",
         [&] {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    for (const auto& [name, change] : changes) {
        for (const bool holding : {false, true}) {
            SCOPED_TRACE(::testing::Message() << name << (holding ? ", held open" : ""));
            std::filesystem::remove_all(path);
            m_temp.write("stamp.txt", "Ana Nan\r\n");
            let_the_clock_tick();
            FirstLines lines;
            HeldFile held;
            const Rereading how{holding ? &held : nullptr, true};
            ASSERT_TRUE(read_first_lines_again("C:\\stamp.txt", 100, lines, LineForm::Decoded, how).ok());
            change();
            const bool unchanged = std::string_view(name) == "nothing";
            EXPECT_EQ(lines.unchanged_since_read("C:\\stamp.txt"), unchanged);
            // A reading that goes by the stamp reads the file unless it is unchanged.
            const auto again = read_first_lines_again("C:\\stamp.txt", 100, lines, LineForm::Decoded, how);
            const auto fresh = read_first_lines("C:\\stamp.txt", 100);
            ASSERT_EQ(again.ok(), fresh.ok());
            if (fresh.ok()) {
                EXPECT_EQ(lines.strings(), fresh.value().strings());
            }
            if (unchanged) {
                EXPECT_FALSE(again.value());
            }
        }
    }
}

// A file written in the tick it is read in can change again within that tick and keep its
// stamp, so a reading of it never vouches for the file.
TEST_F(FirstLinesTest, AStampOfAFileWrittenJustBeforeItsReadingVouchesForNothing) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        m_temp.write("stamp.txt", "Ana Nan\r\n");
        FirstLines lines;
        HeldFile held;
        const Rereading how{&held, true};
        ASSERT_TRUE(read_first_lines_again("C:\\stamp.txt", 100, lines, LineForm::Decoded, how).ok());
        m_temp.write("stamp.txt", "Bob Dyl\r\n");
        EXPECT_FALSE(lines.unchanged_since_read("C:\\stamp.txt"));
        ASSERT_TRUE(read_first_lines_again("C:\\stamp.txt", 100, lines, LineForm::Decoded, how).ok());
        EXPECT_EQ(lines.strings(), std::vector<std::string>{"Bob Dyl"});
    }
}

}  // namespace
