// Start-up of each game against the floor window: exec to first painted frame, peak memory, libraries, size.
#include <elf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/table.h"

extern char** environ;

namespace {

struct Launch {
    double seconds = 0;   // from just before the exec to the first frame
    double peak_kib = 0;  // the child's peak resident set
    int libraries = 0;
};

// Runs a program once with the first-frame report on a pipe, and waits for it to end.
Launch launch(const std::string& program, const std::string& folder) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);

    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GALLIX_FIRST_FRAME_FD=", 22) != 0) env_text.emplace_back(*e);
    env_text.push_back("GALLIX_FIRST_FRAME_FD=" + std::to_string(fds[1]));
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string program_arg = program;
    char* argv[] = {program_arg.data(), nullptr};
    pid_t pid = 0;
    const double started = bench::now();
    const int err = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (err != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(err));

    std::string report;
    char buffer[128];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    long long sec = 0;
    long nsec = 0;
    int libraries = 0;
    if (std::sscanf(report.c_str(), "%lld.%ld %d", &sec, &nsec, &libraries) != 3)
        throw std::runtime_error(program + " gave no first-frame report (status " + std::to_string(status) + ")");
    Launch result;
    result.seconds = static_cast<double>(sec) + static_cast<double>(nsec) * 1e-9 - started;
    result.peak_kib = static_cast<double>(usage.ru_maxrss);
    result.libraries = libraries;
    return result;
}

// The bytes an executable maps from its file: the sum of its loadable segments.
double loaded_kib(const std::string& program) {
    std::ifstream file(program, std::ios::binary);
    Elf64_Ehdr header{};
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    double total = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        file.seekg(static_cast<std::streamoff>(header.e_phoff + static_cast<std::uint64_t>(i) * header.e_phentsize));
        file.read(reinterpret_cast<char*>(&segment), sizeof segment);
        if (segment.p_type == PT_LOAD) total += static_cast<double>(segment.p_memsz);
    }
    return total / 1024;
}

double file_kib(const std::string& program) { return static_cast<double>(std::filesystem::file_size(program)) / 1024; }

}  // namespace

// bench_start RUNS FLOOR GAME...: every run starts the floor and then each game, in turn.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS FLOOR GAME...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<std::string> programs(argv + 2, argv + argc);
    // Nothing should be read at start-up; a private, empty folder and drive make sure of it.
    char folder_template[] = "/tmp/gallix_bench_start.XXXXXX";
    const std::string folder = ::mkdtemp(folder_template);
    ::setenv("GALLIX_DRIVE_C", folder.c_str(), 1);

    std::vector<std::vector<Launch>> launches(programs.size());
    try {
        launch(programs[0], folder);  // a first start warms the caches for everyone alike
        for (int run = 0; run < runs; ++run)
            for (std::size_t p = 0; p < programs.size(); ++p) launches[p].push_back(launch(programs[p], folder));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_start: %s\n", e.what());
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::filesystem::remove_all(folder);

    const auto medians = [&](std::size_t p, auto field) {
        std::vector<double> values;
        for (const Launch& l : launches[p]) values.push_back(field(l));
        return bench::median(values);
    };
    const auto time_ms = [](const Launch& l) { return l.seconds * 1000; };
    const auto memory_mib = [](const Launch& l) { return l.peak_kib / 1024; };
    const auto libraries = [](const Launch& l) { return static_cast<double>(l.libraries); };
    for (std::size_t p = 1; p < programs.size(); ++p) {
        const std::string game = std::filesystem::path(programs[p]).filename().string();
        bench::print_row({"start: exec to first frame", game, medians(p, time_ms), medians(0, time_ms), "ms",
                          bench::Target::ratio(1.10)});
        bench::print_row({"start: peak memory", game, medians(p, memory_mib), medians(0, memory_mib), "MiB",
                          bench::Target::ratio(1.20), 1});
        bench::print_row({"footprint: shared libraries", game, medians(p, libraries), medians(0, libraries), "", {}, 0});
        bench::print_row({"footprint: program file", game, file_kib(programs[p]), file_kib(programs[0]), "KiB", {}, 0});
        bench::print_row({"footprint: loaded segments", game, loaded_kib(programs[p]), loaded_kib(programs[0]), "KiB", {}, 0});
    }
    return 0;
}
