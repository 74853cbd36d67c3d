// One New Game on word files of growing size, beside reading the same file once with a plain read() loop.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
std::size_t floor_read(const fs::path& file) {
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
bool new_game(QAbstractButton* widget) {
    if (!widget) return false;
    widget->click();
    return true;
}

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Options {
    int runs = 21;
    std::vector<std::size_t> sizes{100, 32767, 100000, 1000000};
    // --game GAME: only that game's rows.
    std::string only_game;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            options.runs = 3;
            options.sizes = {100, 32767, 100000};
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
        } else if (arg == "--game" && i + 1 < argc) {
            options.only_game = argv[++i];
        }
    }
    return options;
}

std::string lines_text(std::size_t lines) {
    std::string digits = std::to_string(lines);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits + " lines";
}

// A New Game the player waits for: within one frame at 60 Hz on 100,000 lines, and within 50 ms
// on a million; smaller files have no target of their own.
bench::Target target_for(std::size_t lines) {
    if (lines == 100000) return bench::Target::ceiling(16);
    if (lines == 1000000) return bench::Target::ceiling(50);
    return {};
}

// Medians of `runs` floor reads and New Games on a file of `lines` lines, printed as one row.
int measure_row(Table& table, const bench::Game& game, std::size_t lines, int runs) {
    write_file(game.word_file, bench::word_file_for(game, lines));
    int failures = 0;
    std::vector<double> ours;
    std::vector<double> floor;
    floor_read(game.word_file);
    new_game(ready_button(table, game.new_game));
    for (int run = 0; run < runs; ++run) {
        // Painting is the response's figure, not New Game's, so the last game's window is
        // painted before the clock starts.
        QApplication::processEvents();
        double t0 = bench::now();
        floor_read(game.word_file);
        floor.push_back(bench::now() - t0);
        QAbstractButton* widget = ready_button(table, game.new_game);
        t0 = bench::now();
        if (!new_game(widget)) ++failures;
        ours.push_back(bench::now() - t0);
    }
    QApplication::processEvents();
    bench::print_row({"new game: " + lines_text(lines), game.name, bench::median(ours) * 1000,
                      bench::median(floor) * 1000, "ms", target_for(lines), 3});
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
        if (!options.only_game.empty() && game.name != options.only_game) continue;
        Table table(game);
        for (const std::size_t lines : options.sizes) failures += measure_row(table, game, lines, options.runs);
    }
    fs::remove_all(folder);
    if (failures) std::fprintf(stderr, "bench_new_game: %d clicks did not reach New Game\n", failures);
    return failures ? 1 : 0;
}
