// The built gallix_frames program on its command line: --help states the rules and where File.txt lies.
#include <gtest/gtest.h>

#include <filesystem>

#include "surface/qt/testing/command_line_checks.h"
#include "surface/testing/temp_folder.h"

namespace {

TEST(CommandLine, AnswersHelpAndVersionAndRefusesAnythingElse) {
    const surface::testing::TempFolder elsewhere("gallix_frames_command_line");
    surface::testing::expect_command_line(GAME_PROGRAM, "gallix_frames", {elsewhere.path(), {}, {}},
                                          std::filesystem::canonical(GAME_PROGRAM).parent_path() / "File.txt",
                                          {"You have seven tries", "the seventh wrong letter loses the game",
                                           "A letter that stands only at the shown ends is a wrong letter"});
}

}  // namespace
