// The program's start on the desktop: the application, the window's load event and the event loop.
#include "surface/qt/run.h"

#include <QApplication>

#include "surface/qt/desktop.h"
#include "surface/qt/frame_watch.h"
#include "surface/qt/presenter.h"
#include "surface/qt/qt_host.h"

namespace surface::qt {

int run_program(int argc, char** argv, const FormFactory& factory) {
    QApplication application(argc, argv);
    prepare_desktop();

    QtHost host;
    ClockRandom random;
    std::unique_ptr<Form> form = factory(host, random);
    Presenter presenter(*form);
    host.set_parent(&presenter.window());

    // The load event runs before the window is first seen, and may already end the program.
    if (!presenter.load()) return presenter.exit_code();
    report_first_frame(presenter.window());
    presenter.show();
    return application.exec();
}

}  // namespace surface::qt
