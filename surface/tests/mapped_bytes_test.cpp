// Large files counted from a mapping: the same bytes as a read, and a file cut short under the pass is a failed pass, not a crash.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "surface/mapped_bytes.h"
#include "surface/testing/temp_folder.h"

namespace {

using surface::MappedBytes;

class MappedBytesTest : public ::testing::Test {
protected:
    // A file of `size` bytes that differ from page to page, open for reading.
    int open_file(std::size_t size) {
        m_bytes.clear();
        for (std::size_t i = 0; i < size; ++i) m_bytes += static_cast<char>('a' + (i / 4096 + i) % 26);
        m_temp.write("big.txt", m_bytes);
        const int fd = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        return fd;
    }
    std::string path() const { return (m_temp.path() / "big.txt").string(); }

    std::string m_bytes;
    surface::testing::TempFolder m_temp{"mapped_bytes_test"};
};

TEST_F(MappedBytesTest, LargeFilesAreMappedWithTheirBytes) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{4096}, std::size_t{MappedBytes::smallest - 1},
                                   std::size_t{MappedBytes::smallest}, std::size_t{MappedBytes::smallest + 4097}}) {
        SCOPED_TRACE(size);
        const int fd = open_file(size);
        const auto mapped = MappedBytes::map(fd, size);
        ::close(fd);  // the mapping outlives the descriptor
        ASSERT_EQ(mapped.has_value(), size >= MappedBytes::smallest);
        if (!mapped) continue;
        std::string seen;
        EXPECT_TRUE(mapped->guarded([&](const char* data, std::size_t n) { seen.assign(data, n); }));
        EXPECT_EQ(seen, m_bytes);
    }
}

// Another program cuts the file short while the pass runs: the pages past the new end fault,
// and the pass ends with false; the next pass over another mapping runs as before.
TEST_F(MappedBytesTest, FileCutShortUnderThePassEndsIt) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::size_t size = 4 * MappedBytes::smallest;
        const int fd = open_file(size);
        const auto mapped = MappedBytes::map(fd, size);
        ASSERT_TRUE(mapped.has_value());
        std::size_t reached = 0;
        const bool whole = mapped->guarded([&](const char* data, std::size_t n) {
            ASSERT_EQ(::truncate(path().c_str(), 4096), 0);
            for (; reached < n; reached += 4096) {
                volatile char byte = data[reached];
                (void)byte;
            }
        });
        EXPECT_FALSE(whole);
        EXPECT_EQ(reached, 4096u) << "the pass reads the first page, which is still there";
        ::close(fd);

        const int again = open_file(MappedBytes::smallest);
        const auto remapped = MappedBytes::map(again, MappedBytes::smallest);
        ::close(again);
        ASSERT_TRUE(remapped.has_value());
        EXPECT_TRUE(remapped->guarded([](const char* data, std::size_t n) {
            volatile char last = data[n - 1];
            (void)last;
        }));
    }
}

// A bus error anywhere else still ends the process, as it did before any pass was guarded.
TEST_F(MappedBytesTest, OtherBusErrorsStillEndTheProcess) {
    const std::size_t size = MappedBytes::smallest;
    const int fd = open_file(size);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto guarded_once = MappedBytes::map(fd, size);
        if (!guarded_once || !guarded_once->guarded([](const char*, std::size_t) {})) ::_exit(3);
        const auto mapped = MappedBytes::map(fd, size);
        if (!mapped || ::truncate(path().c_str(), 0) != 0) ::_exit(4);
        volatile char byte = mapped->data()[size - 1];  // outside any pass
        (void)byte;
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fd);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the process went on after a bus error";
    EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 4)) << "setup failed";
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGBUS);
    }
}

}  // namespace
