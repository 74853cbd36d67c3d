// Reading and appending text files that another program keeps writing, or that lie far beyond any word list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "surface/testing/child_process.h"
#include "surface/testing/hostile_files.h"
#include "surface/testing/temp_folder.h"
#include "surface/text_file.h"

namespace {

using namespace surface;
using surface::testing::EndlessWriter;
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
             const auto read = read_text_file("C:\\growing.txt");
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

}  // namespace
