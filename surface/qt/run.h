// Starts a program on the desktop: its window, its modal boxes and its event loop.
#pragma once

#include "surface/forms/command_line.h"
#include "surface/qt/form_factory.h"

namespace surface::qt {

// Answers --help and --version, or refuses any other argument, without a window; with no
// argument, plays. Returns the program's exit code: 0 once an end command, an unload or the
// closing of the window has ended it.
int run_program(int argc, char** argv, const ProgramAbout& about, const FormFactory& factory);

}  // namespace surface::qt
