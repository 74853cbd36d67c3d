// The program's entry, as every game's main calls it; the presenter linked into the program defines it.
#pragma once

#include "surface/forms/command_line.h"
#include "surface/forms/form_factory.h"

namespace surface {

// Answers --help and --version, or refuses any other argument, without a window; with no
// argument, builds the window with `factory` and plays. Returns the program's exit code: 0 once
// an end command, an unload or the closing of the window has ended it.
int run_program(int argc, char** argv, const ProgramAbout& about, const FormFactory& factory);

}  // namespace surface
