// Answers to --help and --version, and the refusal of any other argument.
#include "surface/forms/command_line.h"

namespace surface {

// Turns the arguments into an answer the caller acts on: whether to start the window, an exit
// status and text for each output stream; nothing is printed here.
const char* version() { return GALLIX_VERSION; }

CommandLineAnswer read_command_line(const std::vector<std::string>& arguments, const ProgramAbout& about) {
    if (arguments.empty()) return {};
    const std::string& first = arguments.front();
    const bool known = first == "--help" || first == "--version";
    if (known && arguments.size() == 1) {
        if (first == "--version") return {false, 0, about.name + " " + version() + "\n", ""};
        return {false, 0, "Usage: " + about.name + " [--help | --version]\n\n" + about.help(), ""};
    }
    // For "--help extra" the second argument is named; for "extra --help", the first.
    const std::string& refused = known ? arguments[1] : first;
    return {false, 2, "",
            about.name + ": unexpected argument '" + refused + "'; it takes --help or --version, or nothing to play\n"};
}

}  // namespace surface
