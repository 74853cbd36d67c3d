// Where drive-letter paths land under the environment's settings, and the program's folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "surface/files/paths.h"
#include "surface/testing/child_process.h"

namespace {

using namespace surface;

// Each test sets the variables it needs; the process's own values come back afterwards.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The getenv pointer may go stale once setenv changes the variable, so the text is copied.
        // An absent variable is kept as nullopt, apart from one that is set but empty.
        for (const char* name : m_names) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // A variable that was unset before the test is unset again, not left behind as an empty
        // string.
        for (const auto& [name, value] : m_saved) set(name, value ? value->c_str() : nullptr);
    }
    static void set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // A variable that a test changes in this process must be listed here, or its new value leaks
    // into later tests. PWD is not listed because it is changed only inside run_in_child.
    const char* m_names[4] = {"HOME", "XDG_DATA_HOME", "GALLIX_DRIVE_C", "GALLIX_DRIVE_D"};
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

struct Case {
    const char* name;
    const char* drive_c;  // nullptr: unset
    const char* drive_d;
    const char* xdg;
    const char* game_path;
    const char* expected;
};

TEST_F(PathsTest, DrivePathsResolveUnderTheirDriveFolder) {
    // Dots are taken one part at a time and stop at the drive's root: in C:\a\..\..\b the first
    // pair of dots drops a, the second finds nothing left to drop, and b lands at /srv/c/b. An
    // empty drive variable counts as unset, and an empty or relative data home gives way to the
    // one under HOME.
    const Case cases[] = {
        {"own folder for C", "/srv/c", nullptr, "/xdg", "C:\\Words.dat", "/srv/c/Words.dat"},
        {"own folder ending in a slash", "/srv/c/", nullptr, "/xdg", "C:\\a\\..\\b\\Words.dat", "/srv/c/b/Words.dat"},
        {"empty own folder falls back", "", nullptr, "/xdg", "C:\\Words.dat", "/xdg/gallix/drive_c/Words.dat"},
        {"data home", nullptr, nullptr, "/xdg", "C:\\Words.dat", "/xdg/gallix/drive_c/Words.dat"},
        {"no data home", nullptr, nullptr, nullptr, "C:\\Words.dat", "/home/p/.local/share/gallix/drive_c/Words.dat"},
        {"empty data home", nullptr, nullptr, "", "C:\\Words.dat", "/home/p/.local/share/gallix/drive_c/Words.dat"},
        {"relative data home", nullptr, nullptr, "rel", "C:\\Words.dat", "/home/p/.local/share/gallix/drive_c/Words.dat"},
        {"lower-case letter", "/srv/c", nullptr, "/xdg", "c:\\Mydocs\\directors.txt", "/srv/c/Mydocs/directors.txt"},
        {"nested folders keep case", nullptr, nullptr, "/xdg", "C:\\Games\\HangMan\\Lists\\ANIMALS.Txt",
         "/xdg/gallix/drive_c/Games/HangMan/Lists/ANIMALS.Txt"},
        {"drive D has its own variable", "/srv/c", "/srv/d", "/xdg", "D:\\Data\\x.txt", "/srv/d/Data/x.txt"},
        {"drive D under data home", "/srv/c", nullptr, "/xdg", "d:\\x.txt", "/xdg/gallix/drive_d/x.txt"},
        {"forward slashes", "/srv/c", nullptr, "/xdg", "C:/a/b.txt", "/srv/c/a/b.txt"},
        {"no slash after colon", "/srv/c", nullptr, "/xdg", "C:Words.dat", "/srv/c/Words.dat"},
        {"dots inside", "/srv/c", nullptr, "/xdg", "C:\\a\\.\\b\\..\\c.txt", "/srv/c/a/c.txt"},
        {"dots clamp at the root", "/srv/c", nullptr, "/xdg", "C:\\..\\..\\etc\\passwd", "/srv/c/etc/passwd"},
        {"dots past the root later", "/srv/c", nullptr, "/xdg", "C:\\a\\..\\..\\b", "/srv/c/b"},
        {"doubled separators", "/srv/c", nullptr, "/xdg", "C:\\\\a\\\\b", "/srv/c/a/b"},
        {"drive root", "/srv/c", nullptr, "/xdg", "C:\\", "/srv/c"},
    };
    set("HOME", "/home/p");
    // Each row sets all three variables, null ones included, so that no row sees what the row
    // before it left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("GALLIX_DRIVE_C", c.drive_c);
        set("GALLIX_DRIVE_D", c.drive_d);
        set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(paths::resolve(c.game_path), std::filesystem::path(c.expected));
        // Path equality goes part by part and takes /srv/c//b for /srv/c/b. Comparing the text as
        // well catches a doubled slash.
        EXPECT_EQ(paths::resolve(c.game_path).string(), c.expected);
        EXPECT_EQ(paths::where(c.game_path), c.expected);
    }
}

TEST_F(PathsTest, OtherPathsOnlyTurnTheirBackslashes) {
    set("GALLIX_DRIVE_C", "/srv/c");
    // The drive variable is set, yet none of these may land under it. A lone C has no colon, so it
    // is an ordinary file name.
    const struct {
        const char* game_path;
        const char* expected;
    } cases[] = {
        {"words.txt", "words.txt"},
        {"lists\\Animals.txt", "lists/Animals.txt"},
        {"/opt/game\\words.txt", "/opt/game/words.txt"},
        {"C", "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game_path);
        EXPECT_EQ(paths::resolve(c.game_path), std::filesystem::path(c.expected));
    }
}

TEST_F(PathsTest, WhereMakesRelativePathsAbsoluteFromTheCurrentFolder) {
    EXPECT_EQ(paths::where("lists\\a.txt"), (std::filesystem::current_path() / "lists/a.txt").string());
}

TEST_F(PathsTest, WhereStillNamesACurrentFolderThatWasRemoved) {
    const std::filesystem::path gone = std::filesystem::temp_directory_path() / "paths_test_gone_folder";
    std::filesystem::create_directories(gone);
    // The current folder belongs to the whole process, so it is changed and removed in a child,
    // and the tests that follow keep theirs.
    const int code = surface::testing::run_in_child([&] {
        std::filesystem::current_path(gone);
        ::setenv("PWD", gone.c_str(), 1);
        // Once the folder is gone the system can no longer report its path, which leaves PWD, set
        // just above, to name it.
        std::filesystem::remove(gone);
        return paths::where("words.txt") == (gone / "words.txt").string() ? 0 : 1;
    });
    // Clears up if the child ended before its own remove, and does no harm when the folder is
    // already gone.
    std::filesystem::remove_all(gone);
    EXPECT_EQ(code, 0);
}

TEST_F(PathsTest, DriveFolderNeedsALetter) {
    set("GALLIX_DRIVE_C", "/srv/c");
    EXPECT_EQ(paths::drive_folder('c'), paths::drive_folder('C'));
    // A digit is refused by an exception, not turned into a folder name.
    EXPECT_THROW(paths::drive_folder('1'), std::invalid_argument);
}

TEST_F(PathsTest, ProgramFolderIsTheTestBinarysFolder) {
    // The name the test was started by, resolved independently of /proc/self/exe.
    const std::string started_as = program_invocation_name;
    // Without a slash the name was looked up in PATH and says nothing about the folder, so there
    // is nothing to compare with.
    if (started_as.find('/') == std::string::npos) {
        GTEST_SKIP() << "started through PATH";
    }
    // The canonical form is absolute and has its symbolic links resolved, so program_folder must
    // return the real folder and not that of a link.
    const auto expected = std::filesystem::canonical(started_as).parent_path();
    EXPECT_EQ(paths::program_folder(), expected);
    EXPECT_TRUE(paths::program_folder().is_absolute());
}

}  // namespace
