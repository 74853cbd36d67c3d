// Starts the board game in its window, or answers its command line.
#include "gallix_board/form1.h"
#include "gallix_board/words.h"
#include "surface/files/paths.h"
#include "surface/forms/program.h"

namespace {

// Returns the text for the command line's help. It is put together at the call, not stored,
// because the path on its last line depends on the folder the program is started from.
std::string help() {
    // The command line test looks for two phrases of this text whole, so a line break must not
    // fall inside either of them.
    return "gallix_board is a hangman game with Greek words: guess a word letter by letter,\n"
           "with the mouse or the keys of its Greek letters (or the Latin keys that carry\n"
           "them on a Greek keyboard). The first six wrong letters draw the hanged figure\n"
           "piece by piece, and the seventh wrong letter ends the game lost. The words come\n"
           "from the file " +
           std::string(gallix_board::word_file_path) +
           " in the folder the game is started from, one\n"
           "word of 1 to 10 Greek letters per line; started here, it reads\n"
           "  " +
           surface::paths::where(gallix_board::word_file_path) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // The help function is handed over uncalled.
    return surface::run_program(argc, argv, {"gallix_board", help},
                                    [](surface::Host& host, surface::RandomSource& random) {
                                        return std::make_unique<gallix_board::Form1>(host, random);
                                    });
}
