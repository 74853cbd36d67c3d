// One New Game on word files of growing size, against reading the same bytes once with a plain read() loop.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>

#include "bench/games.h"
#include "bench/table.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/presenter.h"
#include "surface/testing/driver.h"

namespace {

namespace fs = std::filesystem;

// The floor: every byte of the file once, through a buffer of the usual size.
__attribute__((noinline)) std::size_t floor_read(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buffer[65536];
    std::size_t total = 0;
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) total += static_cast<std::size_t>(n);
    ::close(fd);
    return total;
}

// A window on the offscreen desktop, ready for New Game as a player would find it.
struct Table {
    explicit Table(const bench::Game& game)
        : driver(game.make), presenter((driver.start(), driver.form())) {
        presenter.show();
        QApplication::processEvents();
    }
    surface::testing::Driver driver;
    surface::qt::Presenter presenter;
};

// The New Game button on the window, ready for the next click: the random number the game will
// draw is queued and the widget is found here, outside the timing, since a player's click does
// neither. The numbers take turns, so that each game draws another word than the last one and
// the window really changes, as it does for a player.
QAbstractButton* ready_button(Table& table, const std::string& button) {
    static bool upper_half = false;
    upper_half = !upper_half;
    table.driver.random().push(upper_half ? 0.75f : 0.25f);
    surface::Control* control = table.driver.form().find(button);
    auto* widget = control ? qobject_cast<QAbstractButton*>(table.presenter.widget_of(*control)) : nullptr;
    return widget && widget->isEnabled() ? widget : nullptr;
}

// Ours: the click on New Game, through the button on the window as a player's click comes, so
// that the presenter lays out the window and hands over what was drawn as it does for a player.
__attribute__((noinline)) bool new_game(QAbstractButton* widget) {
    if (!widget) return false;
    widget->click();
    return true;
}

// The instruction counter collects inside these two only, so the warm-up calls stay out of its count.
__attribute__((noinline)) std::size_t measured_floor_read(const fs::path& file) { return floor_read(file); }
__attribute__((noinline)) bool measured_new_game(QAbstractButton* widget) { return new_game(widget); }

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Options {
    int runs = 21;
    std::vector<std::size_t> sizes{100, 32767, 1000000};
    // --once GAME LINES floor|ours: one warm-up and one measured call, for the instruction counter;
    // with --once-changed the file has one byte turned between the two.
    std::string once_game;
    std::string once_which;
    std::size_t once_lines = 0;
    bool once_changed = false;
    // --no-changed: leaves out the row of a file that changes before every New Game.
    bool changed = true;
    // --game GAME: only that game's rows.
    std::string only_game;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            options.runs = 3;
            options.sizes = {100, 32767};
        } else if (arg == "--runs" && i + 1 < argc) {
            options.runs = std::atoi(argv[++i]);
        } else if (arg == "--lines" && i + 1 < argc) {
            // --lines N,N...: other file sizes, to see where a cost starts to tell.
            options.sizes.clear();
            for (const char* p = argv[++i]; *p;) {
                char* end = nullptr;
                options.sizes.push_back(std::strtoul(p, &end, 10));
                p = *end == ',' ? end + 1 : end;
                if (end == p && *p) break;
            }
        } else if (arg == "--no-changed") {
            options.changed = false;
        } else if (arg == "--game" && i + 1 < argc) {
            options.only_game = argv[++i];
        } else if (arg == "--once-changed") {
            options.once_changed = true;
        } else if (arg == "--once" && i + 3 < argc) {
            options.once_game = argv[++i];
            options.once_lines = std::strtoul(argv[++i], nullptr, 10);
            options.once_which = argv[++i];
        }
    }
    return options;
}

std::string lines_text(std::size_t lines) {
    std::string digits = std::to_string(lines);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits + " lines";
}

// The word file for `lines` lines, and the same with one byte in the middle turned.
std::array<std::string, 2> file_and_changed(const bench::Game& game, std::size_t lines) {
    std::array<std::string, 2> contents{bench::word_file_for(game, lines), {}};
    contents[1] = contents[0];
    contents[1][contents[1].size() / 2] ^= 1;
    return contents;
}

// Medians of `runs` floor reads and New Games on a file of `lines` lines, printed as one row.
// With `changed`, the file is written again before each run, outside the timing, with one byte
// turned back and forth, so that each New Game meets bytes other than the last game's.
int measure_rows(Table& table, const bench::Game& game, std::size_t lines, int runs, bool changed) {
    const std::array<std::string, 2> contents = file_and_changed(game, lines);
    write_file(game.word_file, contents[0]);
    int failures = 0;
    std::vector<double> ours;
    std::vector<double> floor;
    measured_floor_read(game.word_file);
    measured_new_game(ready_button(table, game.new_game));
    for (int run = 0; run < runs; ++run) {
        if (changed) write_file(game.word_file, contents[(run + 1) % 2]);
        // The last game's window is painted before the clock starts, so that the floor and ours
        // meet the same state of the process whether or not the file was written just now: a
        // floor read right after the write would find the file's pages and paths warm in the
        // processor, while the painting in between lets them go cold again.
        QApplication::processEvents();
        double t0 = bench::now();
        measured_floor_read(game.word_file);
        floor.push_back(bench::now() - t0);
        QAbstractButton* widget = ready_button(table, game.new_game);
        t0 = bench::now();
        if (!measured_new_game(widget)) ++failures;
        ours.push_back(bench::now() - t0);
    }
    // Painting is the response's figure, not New Game's; it happens outside the timing.
    QApplication::processEvents();
    const std::string figure = changed ? "new game after a change: " : "new game: ";
    bench::print_row({figure + lines_text(lines), game.name, bench::median(ours) * 1000, bench::median(floor) * 1000,
                      "ms", 2.0, 3});
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    surface::qt::ensure_offscreen_application();
    char folder_template[] = "/tmp/gallix_bench_new_game.XXXXXX";
    const fs::path folder = ::mkdtemp(folder_template);
    const std::vector<bench::Game> games = bench::games_in(folder);

    int failures = 0;
    for (const bench::Game& game : games) {
        if (!options.once_game.empty() && game.name != options.once_game) continue;
        if (!options.only_game.empty() && game.name != options.only_game) continue;
        Table table(game);
        for (const std::size_t lines : options.sizes) {
            if (!options.once_game.empty() && lines != options.once_lines) continue;
            if (!options.once_game.empty()) {
                const std::array<std::string, 2> contents = file_and_changed(game, lines);
                write_file(game.word_file, contents[0]);
                // Warm both, then measure one of them.
                floor_read(game.word_file);
                new_game(ready_button(table, game.new_game));
                if (options.once_changed) write_file(game.word_file, contents[1]);
                QAbstractButton* widget = ready_button(table, game.new_game);
                const bool ok = options.once_which == "floor" ? measured_floor_read(game.word_file) > 0
                                                              : measured_new_game(widget);
                fs::remove_all(folder);
                return ok ? 0 : 1;
            }
            failures += measure_rows(table, game, lines, options.runs, false);
        }
        // The same file for every game, as above, is what a player who presses New Game again
        // and again meets; a file edited since the last game is measured on rows of its own. The
        // games keep what they judged of files below a megabyte only, so a larger file costs the
        // same whether or not it changed.
        if (options.once_game.empty() && options.changed)
            for (const std::size_t lines : {std::size_t{100}, std::size_t{32767}})
                failures += measure_rows(table, game, lines, options.runs, true);
    }
    fs::remove_all(folder);
    if (failures) std::fprintf(stderr, "bench_new_game: %d clicks did not reach New Game\n", failures);
    return failures ? 1 : 0;
}
