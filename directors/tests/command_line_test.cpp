// The built directors program on its command line: --help states the rules and where the names file lies.
#include <gtest/gtest.h>

#include "surface/qt/testing/command_line_checks.h"
#include "surface/testing/temp_folder.h"

namespace {

TEST(CommandLine, AnswersHelpAndVersionAndRefusesAnythingElse) {
    const surface::testing::TempFolder drive("directors_command_line");
    surface::testing::expect_command_line(GAME_PROGRAM, "directors",
                                          {drive.path(), {{"GALLIX_DRIVE_C", drive.path().string()}}, {}},
                                          drive.path() / "Mydocs" / "directors.txt",
                                          {"poster in five strips", "the fifth wrong letter loses the game"});
}

}  // namespace
