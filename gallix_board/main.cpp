// Starts the board game in its window.
#include "gallix_board/form1.h"
#include "surface/qt/run.h"

int main(int argc, char** argv) {
    return surface::qt::run_program(argc, argv, [](surface::Host& host, surface::RandomSource& random) {
        return std::make_unique<gallix_board::Form1>(host, random);
    });
}
