// The program's entry on the desktop: the application, the window's load event and the event loop.
#include "surface/forms/program.h"

#include <sched.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>

#include "surface/qt/desktop.h"
#include "surface/qt/fonts.h"
#include "surface/qt/frame_watch.h"
#include "surface/qt/presenter.h"
#include "surface/qt/qt_host.h"

namespace surface {

namespace {

// Keeps the calling thread off a processor, when there is another it may run on. A thread
// started for a few milliseconds of work is often left by the scheduler on the processor of
// the thread that started it, where the two take turns and the starter waits for the very work
// it meant to overlap; so each thread of the start first moves off the main thread's processor.
void keep_off(int processor) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (processor < 0 || processor >= CPU_SETSIZE || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    if (!CPU_ISSET(processor, &allowed) || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(processor, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
}

}  // namespace

int run_program(int argc, char** argv, const ProgramAbout& about, const FormFactory& factory) {
    // Read before the application exists: it would take its own options out of the arguments,
    // and it needs a display that --help and --version do not.
    const std::vector<std::string> arguments = argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                                                        : std::vector<std::string>();
    const CommandLineAnswer answer = read_command_line(arguments, about);
    if (!answer.start_window) {
        std::fputs(answer.out.c_str(), stdout);
        std::fputs(answer.error.c_str(), stderr);
        return answer.exit_code;
    }
    // The font configuration is the largest piece of work before the first frame, and setting
    // up the application mostly waits on the display server: the one is done during the other.
    std::thread font_configuration([main = sched_getcpu()] {
        keep_off(main);
        qt::prepare_font_configuration();
    });
    QApplication application(argc, argv);
    // The compositor takes this as the window's application id and finds the game's menu entry,
    // name and icon by it, whatever the executable happens to be called.
    QGuiApplication::setDesktopFileName(QString::fromStdString(about.name));
    font_configuration.join();
    qt::prepare_desktop();

    qt::QtHost host;
    ClockRandom random;
    std::unique_ptr<Form> form = factory(host, random);
    qt::Presenter presenter(*form);
    host.set_parent(&presenter.window());

    // The load event runs before the window is first seen, and may already end the program.
    if (!presenter.load()) return presenter.exit_code();
    qt::report_first_frame(presenter.window());
    presenter.show();
    return application.exec();
}

}  // namespace surface
