// Starts the framed game in its window, or answers its command line.
#include "gallix_frames/form1.h"
#include "gallix_frames/words.h"
#include "surface/files/paths.h"
#include "surface/forms/program.h"

namespace {

// The text is built when it is asked for, because its last line names the real path of the word
// file on this machine. The seven tries are spelled out in words, apart from the constant tries in
// form1.cpp, so the two must change together; command_line_test.cpp looks for three of these
// phrases.
std::string help() {
    return "gallix_frames is a hangman game with Greek words shown by their first and last\n"
           "letters: guess the rest letter by letter, with the mouse or the keys of the\n"
           "Greek letters (or the Latin keys that carry them on a Greek keyboard). You have\n"
           "seven tries: each wrong letter draws one more part of the gallows and figure,\n"
           "and the seventh wrong letter loses the game. A letter that stands only at the\n"
           "shown ends is a wrong letter. The words come from the file " +
           std::string(gallix_frames::word_file_name) +
           " in the\n"
           "program's own folder, one word per line; on this machine that file is\n"
           "  " +
           surface::paths::where(gallix_frames::word_file_path(surface::paths::program_folder())) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // The help goes in as a function, and no word folder is given, so Form1 falls back to the
    // program's own folder, the same one the help text prints.
    return surface::run_program(argc, argv, {"gallix_frames", help},
                                    [](surface::Host& host, surface::RandomSource& random) {
                                        return std::make_unique<gallix_frames::Form1>(host, random);
                                    });
}
