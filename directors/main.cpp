// Starts the directors game in its window, or answers its command line.
#include "directors/frm_directors.h"
#include "directors/words.h"
#include "surface/files/paths.h"
#include "surface/forms/program.h"

namespace {

// The path appears twice: as the game names it, and as where() resolves it on this machine.
// command_line_test.cpp looks for phrases about the strips and the fifth wrong letter, so
// rewording them means changing that test too.
std::string help() {
    return "directors is a hangman game with the names of film directors: guess a director's\n"
           "full name letter by letter, with the mouse or the keys A to Z. A letter shows\n"
           "wherever it stands in the name, and the blanks between its words need no guess.\n"
           "Each wrong letter uncovers one strip of a poster in five strips, and the fifth\n"
           "wrong letter loses the game. The names come from the file\n" +
           std::string(directors::names_file_path) +
           ", one full name per line; on this machine that file is\n"
           "  " +
           surface::paths::where(directors::names_file_path) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // help is handed over as a function, so its text is not built here.
    return surface::run_program(argc, argv, {"directors", help},
                                    [](surface::Host& host, surface::RandomSource& random) {
                                        // The window gets its host and random source from outside,
                                        // which lets the tests supply their own.
                                        return std::make_unique<directors::Frm_Directors>(host, random);
                                    });
}
