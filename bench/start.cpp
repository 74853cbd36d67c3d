// Start-up of each game against the floor window: exec to its complete frame on the screen, peak memory, libraries, size.
#include <elf.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/screen_watch.h"
#include "bench/table.h"

extern char** environ;

namespace {

// How long nothing may be drawn into a window for its pixels to count as settled. Every window
// here is complete well within it, and a longer wait would only make the benchmark slower.
constexpr double quiet_seconds = 0.5;

struct Launch {
    double mapped = 0;    // from just before the exec to the window's mapping
    double seconds = 0;   // from just before the exec to the frame the pixels settled on
    double peak_kib = 0;  // the child's peak resident set
    int libraries = 0;
};

// Distinct shared objects in the memory map of a running process.
int mapped_libraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> paths;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) paths.insert(path);
    }
    return static_cast<int>(paths.size());
}

// Runs a program once, watches its window on the screen until it settles, then ends it.
Launch launch(bench::ScreenWatch& screen, const std::string& program, const std::string& folder, bool trace) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string program_arg = program;
    char* argv[] = {program_arg.data(), nullptr};
    pid_t pid = 0;
    const double started = bench::now();
    const int err = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(err));

    Launch result;
    bench::WindowFrames frames;
    try {
        frames = screen.watch(pid, quiet_seconds);
        result.libraries = mapped_libraries(pid);
    } catch (const std::exception& e) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        throw std::runtime_error(program + ": " + e.what());
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.mapped = frames.mapped - started;
    result.seconds = frames.settled - started;
    result.peak_kib = static_cast<double>(usage.ru_maxrss);
    if (trace) {
        std::fprintf(stderr, "%s: mapped %.1f ms, changes at", std::filesystem::path(program).filename().c_str(),
                     result.mapped * 1000);
        for (double change : frames.changes) std::fprintf(stderr, " %.1f", (change - started) * 1000);
        std::fprintf(stderr, " ms\n");
    }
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

// bench_start [--trace] RUNS FLOOR GAME...: every run starts the floor and then each game, in turn.
// With --trace, each start's mapping and every change of its pixels go to the standard error.
int main(int argc, char** argv) {
    const bool trace = argc > 1 && std::strcmp(argv[1], "--trace") == 0;
    if (trace) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_start [--trace] RUNS FLOOR GAME...\n");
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
        bench::ScreenWatch screen;
        launch(screen, programs[0], folder, trace);  // a first start warms the caches for everyone alike
        for (int run = 0; run < runs; ++run)
            for (std::size_t p = 0; p < programs.size(); ++p)
                launches[p].push_back(launch(screen, programs[p], folder, trace));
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
        bench::print_row({"start: exec to complete frame", game, medians(p, time_ms), medians(0, time_ms), "ms",
                          bench::Target::ratio(1.10)});
        bench::print_row({"start: peak memory", game, medians(p, memory_mib), medians(0, memory_mib), "MiB",
                          bench::Target::ratio(1.20), 1});
        bench::print_row({"footprint: shared libraries", game, medians(p, libraries), medians(0, libraries), "", {}, 0});
        bench::print_row({"footprint: program file", game, file_kib(programs[p]), file_kib(programs[0]), "KiB", {}, 0});
        bench::print_row({"footprint: loaded segments", game, loaded_kib(programs[p]), loaded_kib(programs[0]), "KiB", {}, 0});
    }
    return 0;
}
