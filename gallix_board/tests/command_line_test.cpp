// The built gallix_board program on its command line: --help states the rules and names words.txt in the folder it starts in.
#include <gtest/gtest.h>

#include <filesystem>

#include "surface/qt/testing/command_line_checks.h"
#include "surface/testing/temp_folder.h"

namespace {

TEST(CommandLine, AnswersHelpAndVersionAndRefusesAnythingElse) {
    const surface::testing::TempFolder folder("gallix_board_command_line");
    surface::testing::expect_command_line(GAME_PROGRAM, "gallix_board", {folder.path(), {}, {}},
                                          std::filesystem::canonical(folder.path()) / "words.txt",
                                          {"The first six wrong letters draw the hanged figure",
                                           "the seventh wrong letter ends the game lost"});
}

}  // namespace
