// Runs a built program as a user would from a shell, and gives back its exit status and what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace surface::testing {

struct ProgramSetting {
    std::filesystem::path folder;                              // the current directory it starts in
    std::vector<std::pair<std::string, std::string>> set;     // environment variables given
    std::vector<std::string> unset;                            // environment variables taken away
};

struct ProgramOutput {
    int exit_code = 0;  // -1 when it had to be killed, -2 when a signal ended it
    std::string out;
    std::string error;
};

ProgramOutput run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const ProgramSetting& setting);

}  // namespace surface::testing
