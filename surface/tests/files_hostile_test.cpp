// Reading and appending text files that another program keeps writing, or that lie far beyond any word list.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "surface/testing/child_process.h"
#include "surface/testing/hostile_files.h"
#include "surface/testing/temp_folder.h"
#include "surface/files/append_line.h"
#include "surface/files/file_lines.h"
#include "surface/tests/whole_file.h"

namespace {

using namespace surface;
using surface::testing::EndlessWriter;
using surface::testing::read_whole;
using surface::testing::run_in_child;

class GrowingFile : public ::testing::Test {
protected:
    surface::testing::TempFolder m_temp{"text_file_hostile_test"};
    surface::testing::ScopedEnvironment m_drive{"GALLIX_DRIVE_C", m_temp.path().string()};
    std::filesystem::path file() const { return m_temp.path() / "growing.txt"; }
};

// A file that grows faster than it can be read would be read for ever; what it held when it
// was opened is what counts, for reading and for the check an append makes before writing.
TEST_F(GrowingFile, ReadAndAppendTakeWhatTheFileHeldAtOpen) {
    const struct {
        const char* name;
        int (*call)();
    } cases[] = {
        {"read", [] {
             const auto read = read_whole("C:\\growing.txt");
             return read.ok() && !read.value().lines.empty() && read.value().lines.front() == "GROWING" ? 0 : 1;
         }},
        {"append", [] { return append_line("C:\\growing.txt", "LAST").ok() ? 0 : 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file());
        EndlessWriter writer(file(), "GROWING");
        ASSERT_TRUE(writer.running());
        const int code = run_in_child(c.call, std::chrono::seconds(10));
        EXPECT_EQ(code, 0) << (code == -1 ? "still reading after 10 s" : "wrong result");
    }
}

// Lines appended by another process while the file is read arrive whole or not at all, also
// when one crosses the boundary of a disk block.
TEST_F(GrowingFile, ReadDuringAppendsSeesOnlyWholeLines) {
    const std::string line(6000, 'w');  // every line spans a block boundary
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        for (int i = 0; i < 300; ++i)
            if (!append_line("C:\\growing.txt", line).ok()) ::_exit(1);
        ::_exit(0);
    }
    int torn = 0;
    int status = 0;
    while (torn == 0 && ::waitpid(writer, &status, WNOHANG) == 0) {
        const auto content = read_whole("C:\\growing.txt");
        if (!content.ok()) continue;  // not made yet
        for (const std::string& l : content.value().lines) torn += l != line;
    }
    if (torn != 0) ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(torn, 0) << "a line was read half written";
}

// Another program may hold a lock on the file for as long as it likes; reading waits for it a
// moment and then reads what is there.
TEST_F(GrowingFile, ReadDoesNotWaitForALockHeldForEver) {
    m_temp.write("growing.txt", "WORD\r\n");
    const int fd = ::open(file().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const int code = run_in_child([] {
        const auto read = read_whole("C:\\growing.txt");
        return read.ok() && read.value().lines == std::vector<std::string>{"WORD"} ? 0 : 1;
    });
    ::close(fd);
    EXPECT_EQ(code, 0) << (code == -1 ? "waited for the lock for more than 10 s" : "wrong result");
}

// An append waits for such a lock a moment too, then says why it gave up and changes nothing.
TEST_F(GrowingFile, AppendGivesUpOnALockHeldForEver) {
    m_temp.write("growing.txt", "WORD\r\n");
    const int fd = ::open(file().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const int code = run_in_child([] {
        const auto status = append_line("C:\\growing.txt", "MORE");
        return !status.ok() && status.error().kind == FileErrorKind::WriteFailed &&
                       describe(status.error()).find("another program keeps it locked") != std::string::npos
                   ? 0
                   : 1;
    });
    ::close(fd);
    EXPECT_EQ(code, 0) << (code == -1 ? "waited for the lock for more than 10 s" : "wrong result");
    EXPECT_EQ(m_temp.read("growing.txt"), "WORD\r\n");
}

}  // namespace
