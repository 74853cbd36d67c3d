// Starts the directors game in its window.
#include "directors/frm_directors.h"
#include "surface/qt/run.h"

int main(int argc, char** argv) {
    return surface::qt::run_program(argc, argv, [](surface::Host& host, surface::RandomSource& random) {
        return std::make_unique<directors::Frm_Directors>(host, random);
    });
}
