// The word bank's bytes: the words New Game draws from them, and what "Add a new word" leaves.
#include <fcntl.h>
#include <sys/file.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "gallix_words/words.h"
#include "surface/testing/child_process.h"
#include "surface/testing/failing_sync.h"
#include "surface/testing/driver.h"
#include "surface/text/text.h"
#include "surface/files/file_lines.h"

namespace gallix_words::testing {
namespace {

using surface::NoWord;
using surface::testing::BoxRecord;
using surface::testing::Driver;

class WordBankFileTest : public WordBankTest {
protected:
    // Every word of a new reading of the word bank, in file order.
    std::vector<std::string> read_words() const {
        const auto read = Words::read();
        EXPECT_TRUE(read.ok());
        std::vector<std::string> words;
        if (!read) return words;
        for (std::size_t k = 0; k < read.value().size(); ++k) words.push_back(read.value().word(k));
        return words;
    }
};

TEST_F(WordBankFileTest, ReadsEntriesTrimmedOfSpacesOnly) {
    struct Case {
        std::string bytes;
        std::vector<std::string> words;
        std::optional<NoWord> shortage;
    };
    const Case cases[] = {
        {"CAT\r\nDOG\r\n", {"CAT", "DOG"}, std::nullopt},
        {"CAT\r\nDOG", {"CAT", "DOG"}, std::nullopt},
        {"\r\n", {}, NoWord::NothingPlayable},
        {"  \r\n\r\n  ", {}, NoWord::NothingPlayable},
        {"", {}, NoWord::NoLine},
        {"  zebra  \r\n", {"zebra"}, std::nullopt},
        {"tab\t\r\n", {"tab\t"}, std::nullopt},
        {" \t \r\n", {"\t"}, std::nullopt},
        {"DOG\r\n\r\ntiger\r\n", {"DOG", "tiger"}, std::nullopt},
        {"unix\nlines\n", {"unix", "lines"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        write_bank(c.bytes);
        auto read = Words::read();
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().shortage(), c.shortage);
        EXPECT_EQ(read_words(), c.words);
    }
}

TEST_F(WordBankFileTest, MissingWordBankIsAFileError) {
    std::filesystem::remove_all(bank());
    const auto read = Words::read();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, surface::FileErrorKind::NotFound);
    EXPECT_EQ(read.error().path, "C:\\Words.dat");
}

// Word floor(r x n) + 1 of the n words, blank lines left out, so each word has an equal share.
TEST_F(WordBankFileTest, DrawsTheWordOfItsShareOfTheRandomNumbers) {
    write_bank("\r\n  CAT \r\n   \r\nDOG\r\n\r\nEMU\r\nFOX");
    const auto read = Words::read();
    ASSERT_TRUE(read.ok());
    const std::pair<double, const char*> draws[] = {
        {0.0, "CAT"}, {0.2499, "CAT"}, {0.25, "DOG"},  {0.5, "EMU"},
        {0.7499, "EMU"}, {0.75, "FOX"},   {0.99999994f, "FOX"},
    };
    for (const auto& [r, word] : draws) {
        SCOPED_TRACE(r);
        EXPECT_EQ(read.value().draw(r), word);
    }
}

// The words a New Game draws from are the entries as the whole-file reading gives them, trimmed
// after decoding, whatever the bytes around the spaces are.
TEST_F(WordBankFileTest, WordsAreTheTrimmedEntriesOfTheWholeFileReading) {
    const std::string cases[] = {
        "  zebra  \r\n\r\n  \r\nDOG",
        "  zebra  \r\n\r\n  \r\nCAT",                         // the same size as the one before
        "  \xE1\xE2  \r\n \xE3 \r\n",                       // Windows-1253
        "  \xCE\xB1\xCE\xB2  \r\n\xCE\xB3 ",                 // UTF-8
        "\xEF\xBB\xBF  \xFF \r\n \xCE  \r\n\xE2\x82 x \r\n",  // ill-formed UTF-8 after a mark
        "\xEF\xBB\xBF\xC3 \r\n",
        "\t tab \t\r\n\xA0nbsp\xA0 \r\n",
    };
    // Each as it stands, which one read brings whole, and with lines after it that make it too
    // large for that; each is read twice in a row, as two New Games on the same file.
    std::string padding;
    while (padding.size() <= 4096) padding += "\r\n pad ";
    for (int readings = 0; readings < 2 * 2 * static_cast<int>(std::size(cases)); ++readings) {
        const std::string bytes = cases[readings / 4] + (readings % 4 >= 2 ? padding : "");
        SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 40)) + (readings % 2 ? ", read again" : ""));
        write_bank(bytes);
        const auto whole = surface::read_lines(word_bank_path);
        ASSERT_TRUE(whole.ok());
        std::vector<std::string> expected;
        for (const std::string& line : whole.value().texts())
            if (const std::string word = surface::text::trim_spaces(line); !word.empty()) expected.push_back(word);
        EXPECT_EQ(read_words(), expected);
    }
}

struct AddCase {
    const char* name;
    std::optional<std::string> before;  // none: no word bank yet
    std::vector<std::string> typed;     // one click of "Add a new word" each; "" is Cancel
    std::string after;
    std::vector<std::string> words;     // as the next New Game reads them
};

TEST_F(WordBankFileTest, AddANewWordAppendsTheExactBytes) {
    const AddCase cases[] = {
        {"after a line end", "DOG\r\n", {"tiger"}, "DOG\r\n\r\ntiger\r\n", {"DOG", "tiger"}},
        {"after a last line without end", "DOG", {"lion", "puma"}, "DOG\r\nlion\r\n\r\npuma\r\n",
         {"DOG", "lion", "puma"}},
        {"creates a missing word bank", std::nullopt, {"tiger"}, "\r\ntiger\r\n", {"tiger"}},
        {"cancel leaves the file alone", "DOG\r\n", {""}, "DOG\r\n", {"DOG"}},
        {"stored exactly as typed", "DOG\r\n", {"  wild Cat "}, "DOG\r\n\r\n  wild Cat \r\n", {"DOG", "wild Cat"}},
        {"Greek in a Greek-code-page file", "\xEB\xFD\xEA\xEF\xF2\r\n", {"\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB7"},
         "\xEB\xFD\xEA\xEF\xF2\r\n\r\n\xEB\xDD\xEE\xE7\r\n", {"λύκος", "λέξη"}},
        {"Greek in a plain ASCII file keeps the code page", "DOG\r\n", {"λέξη"}, "DOG\r\n\r\n\xEB\xDD\xEE\xE7\r\n",
         {"DOG", "λέξη"}},
        {"UTF-8 file stays UTF-8", "caf\xC3\xA9\r\n", {"na\xC3\xAFve"}, "caf\xC3\xA9\r\n\r\nna\xC3\xAFve\r\n",
         {"café", "naïve"}},
        // A word the code page cannot hold makes a bank that says nothing of its encoding UTF-8;
        // its ASCII reads as before, and later words, Greek ones too, follow in UTF-8.
        {"a word the code page lacks in a plain ASCII file", "DOG\r\n", {"caf\xC3\xA9", "tiger", "λέξη"},
         "DOG\r\n\r\ncaf\xC3\xA9\r\n\r\ntiger\r\n\r\nλέξη\r\n", {"DOG", "café", "tiger", "λέξη"}},
        {"a word the code page lacks starts a missing word bank", std::nullopt, {"na\xC3\xAFve"}, "\r\nna\xC3\xAFve\r\n",
         {"naïve"}},
        {"a word the code page lacks completes a last line", "DOG", {"\xC3\xA9t\xC3\xA9"}, "DOG\r\n\xC3\xA9t\xC3\xA9\r\n",
         {"DOG", "été"}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(bank());
        if (c.before) write_bank(*c.before);
        Driver driver = Driver::of<Form1>();
        driver.start();
        for (const std::string& word : c.typed) {
            driver.host().answer_input(word);
            EXPECT_TRUE(driver.click("cmdAddNewWord"));
        }
        EXPECT_EQ(bank_bytes(), c.after);
        // Only the input boxes: a stored word brings no message.
        for (const BoxRecord& box : driver.host().boxes()) EXPECT_EQ(box.kind, BoxRecord::Kind::Input);
        EXPECT_EQ(read_words(), c.words);
    }
}

struct FaultCase {
    const char* name;
    std::string typed;
    // Puts the fault in place; returns the bytes the word bank must still hold afterwards.
    std::function<void(WordBankFileTest&)> prepare;
    const char* reason;
    const char* advice;  // what the player is told to do
};

TEST_F(WordBankFileTest, WordThatCannotBeStoredIsReportedAndLosesNothing) {
    const FaultCase cases[] = {
        // A bank that already holds Greek code-page bytes stays in that encoding.
        {"a character the Greek code page cannot hold", "\xE6\x97\xA5\xE6\x9C\xAC",
         [](WordBankFileTest& t) { t.write_bank("\xC3\xC1\xD4\xC1\r\nDOG"); },
         "the word bank is written in the Windows-1253 (Greek) code page, which cannot hold \"\xE6\x97\xA5\"",
         "save the word bank as UTF-8"},
        // What a single-line box cannot give back: the layer refuses it rather than store two words.
        {"text with a line break", "dog\r\nfox", [](WordBankFileTest& t) { t.write_bank("CAT\r\nDOG"); },
         "holds a line break", "without a line break"},
        {"the flush to the disk fails", "tiger",
         [](WordBankFileTest& t) {
             t.write_bank("CAT\r\nDOG\r\n");
             surface::testing::fail_data_syncs(EIO);
         },
         "could not be written (Input/output error)", "Check the file and the disk it lies on"},
        {"the flush fails on a word bank the word would create", "tiger",
         [](WordBankFileTest&) { surface::testing::fail_data_syncs(EIO); }, "could not be written",
         "Then add the word again"},
        {"the path is a folder", "tiger",
         [](WordBankFileTest& t) { std::filesystem::create_directory(t.bank()); }, "folder",
         "Move what is there out of the way"},
        {"the folder cannot be made", "tiger",
         [](WordBankFileTest& t) {
             t.write_bank("CAT\r\n");
             const auto blocked = t.m_drive / "not_a_folder" / "drive_c";
             std::ofstream(t.m_drive / "not_a_folder") << "x";
             ::setenv("GALLIX_DRIVE_C", blocked.c_str(), 1);
         },
         "could not be made", "Create that folder yourself"},
        {"the word bank is the full device", "tiger",
         [](WordBankFileTest& t) { std::filesystem::create_symlink("/dev/full", t.bank()); }, "device",
         "Move what is there out of the way"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_drive);
        std::filesystem::create_directories(m_drive);
        ::setenv("GALLIX_DRIVE_C", m_drive.c_str(), 1);
        write_bank("CAT\r\nDOG");
        Driver driver = Driver::of<Form1>();
        driver.start();
        driver.random().push(0.0f);
        ASSERT_TRUE(driver.click("cmdNewGame"));
        ASSERT_EQ(driver.window<Form1>().TargetWord(), "CAT");
        driver.click("cmdLetter", 'C' - 'A');
        std::filesystem::remove_all(bank());
        c.prepare(*this);
        const bool bank_is_file = std::filesystem::is_regular_file(bank());
        const std::string before = bank_is_file ? bank_bytes() : "";

        driver.host().answer_input(c.typed);
        EXPECT_TRUE(driver.click("cmdAddNewWord"));
        surface::testing::fail_data_syncs(0);

        const auto boxes = driver.host().boxes();
        ASSERT_EQ(boxes.size(), 2u) << "the input box and the failure";
        const BoxRecord& failure = boxes[1];
        EXPECT_EQ(failure.kind, BoxRecord::Kind::Message);
        EXPECT_NE(failure.text.find(c.reason), std::string::npos) << failure.text;
        EXPECT_NE(failure.text.find(c.advice), std::string::npos) << failure.text;
        EXPECT_NE(failure.text.find("C:\\Words.dat"), std::string::npos) << failure.text;
        EXPECT_NE(failure.text.find("unchanged"), std::string::npos) << failure.text;
        EXPECT_EQ(std::filesystem::is_regular_file(bank()), bank_is_file);
        if (bank_is_file) {
            EXPECT_EQ(bank_bytes(), before);
        }
        if (std::filesystem::is_symlink(bank())) {
            EXPECT_EQ(std::filesystem::read_symlink(bank()), "/dev/full");
        }
        // The game in progress plays on.
        EXPECT_TRUE(driver.window<Form1>().GameActive());
        EXPECT_TRUE(driver.click("cmdLetter", 'A' - 'A'));
        EXPECT_EQ(driver.caption("lblProgress"), "CA _ ");
    }
}

// A full disk, or a file size limit, makes the write itself fail; run in a child so the limit
// binds nothing else.
TEST_F(WordBankFileTest, FailedWriteIsReportedAndLeavesNoTrace) {
    const std::optional<std::string> befores[] = {std::nullopt, std::string("CAT\r\nDOG\r\n")};
    for (const auto& before : befores) {
        SCOPED_TRACE(before ? "an existing word bank" : "no word bank yet");
        std::filesystem::remove_all(bank());
        if (before) write_bank(*before);
        const int code = surface::testing::run_in_child([&] {
            if (!surface::testing::limit_file_size(before ? before->size() : 0)) return 10;
            Driver driver = Driver::of<Form1>();
            driver.start();
            driver.host().answer_input("tiger");
            driver.click("cmdAddNewWord");
            const auto boxes = driver.host().boxes();
            if (boxes.size() != 2) return 1;
            if (boxes[1].text.find("was not stored") == std::string::npos) return 2;
            if (boxes[1].text.find("Remove words you no longer need") == std::string::npos) return 4;
            return boxes[1].text.find("unchanged") == std::string::npos ? 3 : 0;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(std::filesystem::exists(bank()), before.has_value());
        if (before) {
            EXPECT_EQ(bank_bytes(), *before);
        }
    }
}

// Plays "CAT" from a word bank that must then stay as it is: the word is typed, refused, and the
// game goes on to be won. Gives 0, or the number of the first thing that went wrong.
int add_refused_then_play_on(const std::string& bank_before, const std::filesystem::path& bank,
                             const char* reason) {
    Driver driver = Driver::of<Form1>();
    driver.start();
    driver.random().push(0.0f);
    if (!driver.click("cmdNewGame") || driver.window<Form1>().TargetWord() != "CAT") return 1;
    driver.host().answer_input("tiger");
    driver.click("cmdAddNewWord");
    const auto boxes = driver.host().boxes();
    if (boxes.size() != 2) return 2;
    const std::string& text = boxes[1].text;
    for (const char* part : {"was not stored", "C:\\Words.dat", "unchanged", reason})
        if (text.find(part) == std::string::npos) return 3;
    std::ifstream in(bank, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (after != bank_before) return 4;
    for (const char* letter : {"C", "A", "T"}) driver.click("cmdLetter", *letter - 'A');
    return driver.host().boxes().size() == 3 && driver.host().boxes()[2].title == "Victory" ? 0 : 5;
}

// A disk with no byte of room left, made in memory for the child alone. The bank fills whole
// blocks, so the word would need a block of its own.
TEST_F(WordBankFileTest, FullDiskIsReportedAndLosesNothing) {
    std::string bank_before = "CAT\r\n";
    while (bank_before.size() < 4096) bank_before += std::string(std::min<size_t>(14, 4096 - bank_before.size() - 2), 'W') + "\r\n";
    bank_before.resize(4096);
    const int code = surface::testing::run_in_child([&] {
        if (!surface::testing::mount_small_disk(m_drive, 64 * 1024)) return 20;
        { std::ofstream(bank(), std::ios::binary) << bank_before; }
        if (!surface::testing::fill_disk(m_drive / "filler")) return 21;
        return add_refused_then_play_on(bank_before, bank(), "Free some space on that disk");
    });
    if (code == 20) GTEST_SKIP() << "this system allows no private in-memory disk";
    EXPECT_EQ(code, 0) << "21: the disk could not be filled; 1-5: see add_refused_then_play_on";
}

// Another program that holds the word bank locked for ever makes the add give up, not hang.
TEST_F(WordBankFileTest, BankLockedByAnotherProgramIsReported) {
    write_bank("CAT\r\n");
    const int fd = ::open(bank().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const int code = surface::testing::run_in_child(
        [&] { return add_refused_then_play_on("CAT\r\n", bank(), "Close the program that holds the word bank open"); },
        std::chrono::seconds(20));
    ::close(fd);
    EXPECT_EQ(code, 0) << (code == -1 ? "still waiting for the lock after 20 s" : "1-5: see add_refused_then_play_on");
}

// An ordinary user cannot make the drive's folder inside a folder that is not theirs.
TEST_F(WordBankFileTest, FolderThatCannotBeMadeForTheUserIsReported) {
    write_bank("CAT\r\n");
    const auto locked = m_drive / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(m_drive, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                              std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                              std::filesystem::perms::others_exec);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const int code = surface::testing::run_in_child([&] {
        Driver driver = Driver::of<Form1>();
        driver.start();
        driver.random().push(0.0f);
        if (!driver.click("cmdNewGame") || driver.window<Form1>().TargetWord() != "CAT") return 1;
        if (!surface::testing::become_ordinary_user()) return 10;
        ::setenv("GALLIX_DRIVE_C", (locked / "drive_c").c_str(), 1);
        driver.host().answer_input("tiger");
        driver.click("cmdAddNewWord");
        const auto boxes = driver.host().boxes();
        if (boxes.size() != 2 || boxes[1].text.find("could not be made") == std::string::npos) return 2;
        if (boxes[1].text.find("Create that folder yourself") == std::string::npos) return 6;
        if (boxes[1].text.find((locked / "drive_c" / "Words.dat").string()) == std::string::npos) return 3;
        if (std::filesystem::exists(locked / "drive_c")) return 4;
        for (const char* letter : {"C", "A", "T"}) driver.click("cmdLetter", *letter - 'A');
        return driver.host().boxes().size() == 3 ? 0 : 5;
    });
    EXPECT_EQ(code, 0) << "10: could not drop root";
    EXPECT_EQ(bank_bytes(), "CAT\r\n");
}

}  // namespace
}  // namespace gallix_words::testing
