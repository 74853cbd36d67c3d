// Response: a letter click to the next frame on the screen, against a bare window repainting its one button.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "bench/games.h"
#include "bench/table.h"
#include "surface/qt/desktop.h"
#include "surface/qt/frame_watch.h"
#include "surface/qt/presenter.h"
#include "surface/testing/driver.h"

namespace {

namespace fs = std::filesystem;

// The moment of the latest frame a window has put on the screen.
struct FrameClock {
    explicit FrameClock(QWidget& window) { new surface::qt::FrameWatch(window, [this] { last = bench::now(); }); }
    double last = 0;
};

// Seconds from the click to the end of the frame that shows it; negative when no frame came.
double click_to_frame(QAbstractButton& button, FrameClock& clock) {
    clock.last = 0;
    const double clicked = bench::now();
    button.click();
    while (clock.last == 0 && bench::now() - clicked < 2.0) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return clock.last == 0 ? -1 : clock.last - clicked;
}

// Lets everything pending be painted, so that the next click starts from a quiet window. The X
// server puts a frame on the screen in its own time after it was sent: without the pause, a click
// right after New Game would also wait for the server to finish the whole window's frame, which
// no player clicking a letter ever waits for.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct GameWindow {
    explicit GameWindow(const bench::Game& game)
        : name(game.name), new_game(game.new_game), driver(game.make),
          presenter((driver.start(), driver.form())), clock(presenter.window()) {
        presenter.show();
    }
    std::string name;
    std::string new_game;
    surface::testing::Driver driver;
    surface::qt::Presenter presenter;
    FrameClock clock;
};

}  // namespace

int main(int argc, char** argv) {
    // Games named on the command line are the only ones measured, for profiling one at a time.
    int runs = 21;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--quick") runs = 3;
        else only.push_back(argv[i]);
    }
    QApplication application(argc, argv);
    surface::qt::prepare_desktop();

    char folder_template[] = "/tmp/gallix_bench_response.XXXXXX";
    const fs::path folder = ::mkdtemp(folder_template);
    const std::vector<bench::Game> games = bench::games_in(folder);

    QWidget bare;
    auto* layout = new QVBoxLayout(&bare);
    auto* button = new QPushButton("A");
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, [button] { button->setText(button->text() == "A" ? "B" : "A"); });
    bare.resize(320, 200);
    FrameClock bare_clock(bare);
    bare.show();

    std::vector<std::unique_ptr<GameWindow>> windows;
    for (const bench::Game& game : games) {
        if (!only.empty() && std::find(only.begin(), only.end(), game.name) == only.end()) continue;
        fs::create_directories(game.word_file.parent_path());
        std::ofstream(game.word_file, std::ios::binary) << bench::word_file_for(game, 100);
        windows.push_back(std::make_unique<GameWindow>(game));
    }
    settle();

    std::vector<double> floor;
    std::vector<std::vector<double>> ours(windows.size());
    int failures = 0;
    for (int run = 0; run < runs; ++run) {
        settle();
        const double bare_time = click_to_frame(*button, bare_clock);
        if (bare_time < 0) ++failures; else floor.push_back(bare_time);
        for (std::size_t g = 0; g < windows.size(); ++g) {
            GameWindow& window = *windows[g];
            // A fresh game each time, so that there is always a letter to press.
            window.driver.random().push(0.5f);
            window.driver.click(window.new_game);
            settle();
            surface::Control* letter = bench::some_letter(window.driver.form());
            auto* widget = letter ? dynamic_cast<QAbstractButton*>(window.presenter.widget_of(*letter)) : nullptr;
            const double time = widget ? click_to_frame(*widget, window.clock) : -1;
            if (time < 0) ++failures; else ours[g].push_back(time);
        }
    }
    for (std::size_t g = 0; g < windows.size(); ++g)
        bench::print_row({"response: letter click to frame", windows[g]->name, bench::median(ours[g]) * 1000,
                          bench::median(floor) * 1000, "ms", bench::Target::ratio(1.5), 3});
    fs::remove_all(folder);
    if (failures) std::fprintf(stderr, "bench_response: %d clicks showed no frame\n", failures);
    return failures ? 1 : 0;
}
