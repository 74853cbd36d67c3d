// What every program answers on its command line, checked by running the built program without a display.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "surface/forms/command_line.h"
#include "surface/testing/program_run.h"

namespace surface::testing {

// `word_file` is where the game's word file lies for a program started with `setting`; `rules`
// are phrases of the rules, with the counts the game plays by, that --help must state.
inline void expect_command_line(const std::filesystem::path& program, const std::string& name,
                                ProgramSetting setting, const std::filesystem::path& word_file,
                                const std::vector<std::string>& rules) {
    // With no display to reach, a program that made its window before reading its arguments
    // would fail here instead of answering.
    setting.unset.insert(setting.unset.end(), {"DISPLAY", "WAYLAND_DISPLAY"});
    setting.set.emplace_back("QT_QPA_PLATFORM", "xcb");

    const ProgramOutput help = run_program(program, {"--help"}, setting);
    EXPECT_EQ(help.exit_code, 0) << help.error;
    EXPECT_EQ(help.out.rfind("Usage: " + name + " [--help | --version]\n\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("\n  " + word_file.string() + "\n"), std::string::npos)
        << "the word file's place on this machine, " << word_file << ", in:\n"
        << help.out;
    EXPECT_EQ(help.error, "");
    // The paragraph is wrapped to the terminal, so a phrase may run over a line end.
    std::string paragraph = help.out;
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    for (const std::string& rule : rules)
        EXPECT_NE(paragraph.find(rule), std::string::npos) << "the rule \"" << rule << "\" in:\n" << help.out;

    const ProgramOutput version = run_program(program, {"--version"}, setting);
    EXPECT_EQ(version.exit_code, 0) << version.error;
    EXPECT_EQ(version.out, name + " " + surface::version() + "\n");
    EXPECT_EQ(version.error, "");

    struct Refused {
        std::vector<std::string> arguments;
        std::string named;  // the argument the message names
    };
    const Refused refused[] = {
        {{"words.txt"}, "words.txt"},
        {{"-h"}, "-h"},
        {{"--HELP"}, "--HELP"},
        {{"-platform", "offscreen"}, "-platform"},
        {{"--help", "--version"}, "--version"},
        {{"--version", "extra"}, "extra"},
        {{""}, ""},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.arguments.front() + (r.arguments.size() > 1 ? " " + r.arguments[1] : ""));
        const ProgramOutput run = run_program(program, r.arguments, setting);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.error.rfind(name + ": ", 0), 0u) << run.error;
        EXPECT_NE(run.error.find("'" + r.named + "'"), std::string::npos) << run.error;
        EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << "one line: " << run.error;
        EXPECT_EQ(run.error.back(), '\n');
    }
}

}  // namespace surface::testing
