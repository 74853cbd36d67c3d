// A program run in a forked child, its output caught in files so that no pipe can fill and stall it.
#include "surface/testing/program_run.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "surface/testing/child_process.h"
#include "surface/testing/temp_folder.h"

namespace surface::testing {

// The redirection, environment and directory changes all happen in the forked child, so the
// caller's own stay as they were. The two capture files are read once run_in_child has returned,
// and they vanish with the temporary folder when this function ends.
ProgramOutput run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const ProgramSetting& setting) {
    const TempFolder capture("program_run");
    const std::string out_path = (capture.path() / "out").string();
    const std::string error_path = (capture.path() / "error").string();
    ProgramOutput output;
    output.exit_code = run_in_child([&] {
        for (const auto& [name, value] : setting.set) ::setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : setting.unset) ::unsetenv(name.c_str());
        if (!setting.folder.empty() && ::chdir(setting.folder.c_str()) != 0) return 126;
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int error = ::open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || error < 0 || ::dup2(out, 1) < 0 || ::dup2(error, 2) < 0) return 126;
        // execv takes mutable char pointers ended by a null, hence the copies; name and copies
        // must outlive the pointers into them. Arguments "a" and "b" give four entries: the path,
        // a, b and the null.
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(name.c_str(), argv.data());
        // Reached when execv fails, as success replaces this process; 126 marks a failed step
        // before it.
        return 127;
    });
    output.out = capture.read("out");
    output.error = capture.read("error");
    return output;
}

}  // namespace surface::testing
