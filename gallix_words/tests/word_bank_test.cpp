// The word bank's bytes: what New Game reads from them and what "Add a new word" leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "gallix_words/word_bank.h"
#include "surface/testing/child_process.h"
#include "surface/testing/driver.h"

namespace gallix_words::testing {
namespace {

using surface::testing::BoxRecord;
using surface::testing::Driver;

// Each test sets the bank's bytes on a private drive, acts through read_word_bank() or the form,
// and compares what comes back or what is left on disk byte for byte.
class WordBankFileTest : public WordBankTest {};

TEST_F(WordBankFileTest, ReadsEntriesTrimmedOfSpacesOnly) {
    struct Case {
        std::string bytes;
        std::vector<std::string> entries;
    };
    // A final line end closes the last entry and does not open another, so "CAT\r\nDOG\r\n" and
    // "CAT\r\nDOG" read the same. A blank line does count as an entry, though an empty one, and
    // the tab and the letter case are kept.
    const Case cases[] = {
        {"CAT\r\nDOG\r\n", {"CAT", "DOG"}},
        {"CAT\r\nDOG", {"CAT", "DOG"}},
        {"\r\n", {""}},
        {"  zebra  \r\n", {"zebra"}},
        {"tab\t\r\n", {"tab\t"}},
        {"DOG\r\n\r\ntiger\r\n", {"DOG", "", "tiger"}},
        {"unix\nlines\n", {"unix", "lines"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        write_bank(c.bytes);
        auto read = read_word_bank();
        // Stops the test here on a failed read, because value() below needs a successful one.
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value(), c.entries);
    }
}

struct AddCase {
    const char* name;
    std::optional<std::string> before;  // none: no word bank yet
    std::vector<std::string> typed;     // one click of "Add a new word" each; "" is Cancel
    std::string after;
};

TEST_F(WordBankFileTest, AddANewWordAppendsTheExactBytes) {
    // Each stored word adds a line end, the word and a line end. After "DOG\r\n" that leaves a
    // blank line between the entries; after "DOG" it does not, but the second word, puma, then
    // gets one. In the Greek file the four typed letters, eight bytes of UTF-8, become four bytes.
    const AddCase cases[] = {
        {"after a line end", "DOG\r\n", {"tiger"}, "DOG\r\n\r\ntiger\r\n"},
        {"after a last line without end", "DOG", {"lion", "puma"}, "DOG\r\nlion\r\n\r\npuma\r\n"},
        {"creates a missing word bank", std::nullopt, {"tiger"}, "\r\ntiger\r\n"},
        {"cancel leaves the file alone", "DOG\r\n", {""}, "DOG\r\n"},
        {"stored exactly as typed", "DOG\r\n", {"  wild Cat "}, "DOG\r\n\r\n  wild Cat \r\n"},
        {"Greek in a Greek-code-page file", "\xEB\xFD\xEA\xEF\xF2\r\n", {"\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB7"},
         "\xEB\xFD\xEA\xEF\xF2\r\n\r\n\xEB\xDD\xEE\xE7\r\n"},
        {"UTF-8 file stays UTF-8", "caf\xC3\xA9\r\n", {"na\xC3\xAFve"}, "caf\xC3\xA9\r\n\r\nna\xC3\xAFve\r\n"},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the bank of the case before, so that a case without a starting bank really
        // begins with none.
        std::filesystem::remove_all(bank());
        if (c.before) write_bank(*c.before);
        // A new driver for each case, so the boxes looked at below belong to this case alone.
        Driver driver = Driver::of<Form1>();
        driver.start();
        for (const std::string& word : c.typed) {
            // The answer is queued before the click, because the input box opens and is answered
            // while the click runs.
            driver.host().answer_input(word);
            EXPECT_TRUE(driver.click("cmdAddNewWord"));
        }
        EXPECT_EQ(bank_bytes(), c.after);
        // Only the input boxes: a stored word brings no message.
        for (const BoxRecord& box : driver.host().boxes()) EXPECT_EQ(box.kind, BoxRecord::Kind::Input);
    }
}

struct FaultCase {
    const char* name;
    std::string typed;
    // Puts the fault in place; returns the bytes the word bank must still hold afterwards.
    std::function<void(WordBankFileTest&)> prepare;
    // A piece of text the failure message has to contain, so each case is reported for its own
    // cause and not just as some error.
    const char* reason;
};

// Each case starts a game, puts its fault in place, tries to add a word, and then checks three
// things: the message, the bank on disk, and that the game can be played on.
TEST_F(WordBankFileTest, WordThatCannotBeStoredIsReportedAndLosesNothing) {
    const FaultCase cases[] = {
        {"a character the code page cannot hold", "\xE6\x97\xA5\xE6\x9C\xAC",
         [](WordBankFileTest& t) { t.write_bank("CAT\r\nDOG"); }, "cannot hold \"\xE6\x97\xA5\""},
        {"a character the code page cannot hold, and no word bank yet", "\xE6\x97\xA5\xE6\x9C\xAC",
         [](WordBankFileTest&) {}, "save the word bank as UTF-8"},
        {"the path is a folder", "tiger",
         [](WordBankFileTest& t) { std::filesystem::create_directory(t.bank()); }, "folder"},
        {"the folder cannot be made", "tiger",
         [](WordBankFileTest& t) {
             // The drive is moved to a path below not_a_folder, which is a plain file, so no
             // folder can be created there.
             t.write_bank("CAT\r\n");
             const auto blocked = t.m_drive / "not_a_folder" / "drive_c";
             std::ofstream(t.m_drive / "not_a_folder") << "x";
             ::setenv("GALLIX_DRIVE_C", blocked.c_str(), 1);
         },
         "could not be made"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave a folder in the bank's place, a stray file, or GALLIX_DRIVE_C pointing
        // elsewhere, so the drive is emptied and the variable set again before the next one.
        std::filesystem::remove_all(m_drive);
        std::filesystem::create_directories(m_drive);
        ::setenv("GALLIX_DRIVE_C", m_drive.c_str(), 1);
        write_bank("CAT\r\nDOG");
        Driver driver = Driver::of<Form1>();
        driver.start();
        // With two words in the bank, 0.0 draws the first, CAT.
        driver.random().push(0.0f);
        ASSERT_TRUE(driver.click("cmdNewGame"));
        ASSERT_EQ(driver.window<Form1>().TargetWord(), "CAT");
        driver.click("cmdLetter", 'C' - 'A');
        // The game goes on without its bank, and prepare starts from a drive that has none.
        std::filesystem::remove_all(bank());
        c.prepare(*this);
        // Taken after prepare has run, so its own writing counts as the starting point. It is
        // false both for a missing bank and for a folder in its place, and the later comparison
        // then also catches a bank file created by the failed add.
        const bool bank_is_file = std::filesystem::is_regular_file(bank());
        const std::string before = bank_is_file ? bank_bytes() : "";

        driver.host().answer_input(c.typed);
        EXPECT_TRUE(driver.click("cmdAddNewWord"));

        const auto boxes = driver.host().boxes();
        // Has to stop the test on a mismatch, since boxes[1] is read next.
        ASSERT_EQ(boxes.size(), 2u) << "the input box and the failure";
        const BoxRecord& failure = boxes[1];
        EXPECT_EQ(failure.kind, BoxRecord::Kind::Message);
        EXPECT_NE(failure.text.find(c.reason), std::string::npos) << failure.text;
        EXPECT_NE(failure.text.find("C:\\Words.dat"), std::string::npos) << failure.text;
        EXPECT_NE(failure.text.find("unchanged"), std::string::npos) << failure.text;
        EXPECT_EQ(std::filesystem::is_regular_file(bank()), bank_is_file);
        if (bank_is_file) {
            EXPECT_EQ(bank_bytes(), before);
        }
        // The game in progress plays on.
        EXPECT_TRUE(driver.window<Form1>().GameActive());
        // C was found before the fault, so A must give "CA _ "; a game reset by the failure would
        // show something else.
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
            // The limit is the bank's present size, or 0 without a bank, so not one more byte
            // fits. The child answers with a number that tells the causes apart: 10 no limit set,
            // 1 wrong number of boxes, 2 and 3 a missing phrase, 0 all as wanted.
            if (!surface::testing::limit_file_size(before ? before->size() : 0)) return 10;
            Driver driver = Driver::of<Form1>();
            driver.start();
            driver.host().answer_input("tiger");
            driver.click("cmdAddNewWord");
            const auto boxes = driver.host().boxes();
            if (boxes.size() != 2) return 1;
            if (boxes[1].text.find("was not stored") == std::string::npos) return 2;
            return boxes[1].text.find("unchanged") == std::string::npos ? 3 : 0;
        });
        EXPECT_EQ(code, 0);
        // Where there was no bank, not even an empty file may remain after the failed write.
        EXPECT_EQ(std::filesystem::exists(bank()), before.has_value());
        if (before) {
            EXPECT_EQ(bank_bytes(), *before);
        }
    }
}

}  // namespace
}  // namespace gallix_words::testing
