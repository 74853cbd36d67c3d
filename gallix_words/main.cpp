// Starts the word-bank game in its window, or answers its command line.
#include "gallix_words/form1.h"
#include "gallix_words/words.h"
#include "surface/files/paths.h"
#include "surface/forms/program.h"

namespace {

// Hands the program runner a help text and a way to build the form; the text's seventh wrong
// letter must stay in step with the last step of Form1::DrawHangMan, which ends the game.
std::string help() {
    return "gallix_words is a hangman game with a word bank you can extend: guess a word\n"
           "letter by letter, with the mouse or the keys A to Z. Each wrong letter adds one\n"
           "part of the figure to the gallows, and the seventh wrong letter completes it and\n"
           "loses the game. The words come from the word bank\n" +
           std::string(gallix_words::word_bank_path) +
           ", one word per line, to which \"Add a new word\" adds; on this\n"
           "machine it is\n"
           "  " +
           surface::paths::where(gallix_words::word_bank_path) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    return surface::run_program(argc, argv, {"gallix_words", help},
                                    [](surface::Host& host, surface::RandomSource& random) {
                                        // The form is built only when the runner calls this, with
                                        // the host and the random source it supplies.
                                        return std::make_unique<gallix_words::Form1>(host, random);
                                    });
}
