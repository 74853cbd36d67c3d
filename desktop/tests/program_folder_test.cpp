// The program folder of a program started through links is the folder of its real executable, as installed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "surface/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What the program prints on its standard output, without the line end.
std::string output_of(const fs::path& program) {
    FILE* pipe = ::popen(("'" + program.string() + "'").c_str(), "r");
    if (!pipe) return "(could not start)";
    std::string out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = ::pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(failed)";
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST(ProgramFolder, IsTheRealExecutablesFolderWhateverLinkStartsIt) {
    // The layout of an installation: the program in lib/gallix and links to it elsewhere.
    const surface::testing::TempFolder tree("program_folder_links");
    const fs::path real_folder = tree.path() / "lib" / "gallix";
    fs::create_directories(real_folder);
    fs::copy_file(GALLIX_PROBE, real_folder / "probe");
    fs::create_directories(tree.path() / "bin");
    fs::create_symlink("../lib/gallix/probe", tree.path() / "bin" / "probe");
    fs::create_symlink(real_folder / "probe", tree.path() / "absolute");
    fs::create_symlink("bin/probe", tree.path() / "chained");
    fs::create_directory_symlink("lib/gallix", tree.path() / "folder_link");

    const fs::path expected = fs::canonical(real_folder);
    struct Case {
        const char* started_as;
    } cases[] = {{"lib/gallix/probe"}, {"bin/probe"}, {"absolute"}, {"chained"}, {"folder_link/probe"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started_as);
        EXPECT_EQ(output_of(tree.path() / c.started_as), expected.string());
    }
}

}  // namespace
