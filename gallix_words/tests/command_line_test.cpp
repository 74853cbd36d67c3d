// The built gallix_words program on its command line: --help states the rules and names the word bank where it lies.
#include <gtest/gtest.h>

#include "surface/qt/testing/command_line_checks.h"
#include "surface/testing/temp_folder.h"

namespace {

TEST(CommandLine, AnswersHelpAndVersionAndRefusesAnythingElse) {
    const surface::testing::TempFolder drive("gallix_words_command_line");
    surface::testing::expect_command_line(GAME_PROGRAM, "gallix_words",
                                          {drive.path(), {{"GALLIX_DRIVE_C", drive.path().string()}}, {}},
                                          drive.path() / "Words.dat",
                                          {"Each wrong letter adds one part of the figure to the gallows",
                                           "the seventh wrong letter completes it and loses the game"});
}

}  // namespace
