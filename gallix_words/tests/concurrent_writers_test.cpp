// Four game windows in four processes adding words to one word bank at the same time.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "gallix_words/words.h"
#include "surface/testing/driver.h"
#include "surface/text/text.h"

namespace gallix_words::testing {
namespace {

using surface::testing::Driver;

constexpr int writers = 4;
constexpr int words_each = 500;

// Long enough that a torn write would show inside a word.
std::string word_of(int writer, int i) {
    return "writer" + std::to_string(writer) + "word" + std::to_string(i) + std::string(40, static_cast<char>('a' + writer));
}

class ConcurrentWriters : public WordBankTest {};

TEST_F(ConcurrentWriters, FourPlayersAddingAtOnceLoseAndTearNoWord) {
    write_bank("CAT\r\n");
    std::vector<pid_t> children;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            Driver driver = Driver::of<Form1>();
            driver.start();
            char go;
            // All four wait here, so that their adds really overlap.
            if (::read(start[0], &go, 1) != 0) ::_exit(3);
            for (int i = 0; i < words_each; ++i) {
                driver.host().answer_input(word_of(w, i));
                if (!driver.click("cmdAddNewWord")) ::_exit(1);
            }
            // Only the input boxes: any other box is a word that was not stored.
            ::_exit(driver.host().boxes().size() == static_cast<size_t>(words_each) ? 0 : 2);
        }
        children.push_back(pid);
    }
    // A player starting games all along draws only words that were stored whole.
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        ::close(start[1]);
        std::set<std::string> whole;
        for (int w = 0; w < writers; ++w)
            for (int i = 0; i < words_each; ++i) whole.insert(surface::text::upper(word_of(w, i)));
        Driver driver = Driver::of<Form1>();
        driver.start();
        char go;
        if (::read(start[0], &go, 1) != 0) ::_exit(3);
        for (int game = 0; game < 500; ++game) {
            driver.random().push(0.99999994f);
            if (!driver.click("cmdNewGame")) ::_exit(1);
            const std::string& word = driver.window<Form1>().TargetWord();
            if (word != "CAT" && whole.count(word) == 0) {
                std::fprintf(stderr, "torn word drawn: %s\n", word.c_str());
                ::_exit(4);
            }
        }
        ::_exit(0);
    }
    children.push_back(reader);
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer reported a word it could not store";
    }

    // Each add is the line end, the word and its own line end, so the bank is the first line and
    // then blank-word pairs, every word whole.
    const std::string bytes = bank_bytes();
    ASSERT_EQ(bytes.substr(0, 5), "CAT\r\n");
    std::map<std::string, int> seen;
    size_t at = 5;
    while (at < bytes.size()) {
        ASSERT_EQ(bytes.compare(at, 2, "\r\n"), 0) << "no line end before the word at byte " << at;
        const size_t end = bytes.find("\r\n", at + 2);
        ASSERT_NE(end, std::string::npos) << "a word without its line end at byte " << at;
        ++seen[bytes.substr(at + 2, end - at - 2)];
        at = end + 2;
    }
    ASSERT_EQ(seen.size(), static_cast<size_t>(writers * words_each));
    for (int w = 0; w < writers; ++w) {
        for (int i = 0; i < words_each; ++i) {
            const auto found = seen.find(word_of(w, i));
            ASSERT_NE(found, seen.end()) << word_of(w, i) << " is lost or torn";
            EXPECT_EQ(found->second, 1) << word_of(w, i);
        }
    }

    // The game reads the bank back whole and plays from it: every word, none of the blank lines.
    const auto read = Words::read();
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().size(), static_cast<size_t>(1 + writers * words_each));
    Driver driver = Driver::of<Form1>();
    driver.start();
    driver.random().push(0.99999994f);
    ASSERT_TRUE(driver.click("cmdNewGame"));
    EXPECT_TRUE(driver.host().boxes().empty());
    EXPECT_EQ(driver.window<Form1>().TargetWord().substr(0, 6), "WRITER");
}

}  // namespace
}  // namespace gallix_words::testing
