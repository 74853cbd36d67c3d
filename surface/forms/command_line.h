// The command line every program takes: --help, --version, or nothing at all to start its window.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace surface {

struct ProgramAbout {
    std::string name;  // the program as it is typed, which its messages begin with; its menu entry's id
    // The paragraph --help prints: the game, its word file and where that lies on this machine.
    // Asked for only on --help, since it looks the file's place up.
    std::function<std::string()> help;
};

struct CommandLineAnswer {
    bool start_window = true;  // no argument: play
    int exit_code = 0;
    std::string out;    // for standard output
    std::string error;  // for standard error
};

// What the arguments (those after the program's own name) ask for. An argument other than a lone
// --help or --version is refused with one line and exit status 2, never passed over.
CommandLineAnswer read_command_line(const std::vector<std::string>& arguments, const ProgramAbout& about);

// The version of the games, as the build gives it.
const char* version();

}  // namespace surface
