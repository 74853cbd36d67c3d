// The frame watch, and the first-frame report that start-up measurements read.
#include "surface/qt/frame_watch.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace surface::qt {

FrameWatch::FrameWatch(QWidget& window, std::function<void()> on_frame)
    : QObject(&window), m_window(window), m_on_frame(std::move(on_frame)) {
    window.installEventFilter(this);
}

void FrameWatch::attach() {
    if (m_attached || !m_window.windowHandle()) return;
    m_window.windowHandle()->installEventFilter(this);
    m_attached = true;
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::WinIdChange) attach();
    const bool native = watched == m_window.windowHandle();
    // The frame is painted and flushed while the toolkit handles these, so the watch lets it
    // handle them first and then reports.
    if (type == QEvent::UpdateRequest || (native && type == QEvent::Expose)) {
        watched->event(event);
        // Before the window is on the screen an update request paints nothing: the first frame
        // is the one painted once the window is exposed.
        if (m_window.windowHandle() && m_window.windowHandle()->isExposed()) m_on_frame();
        return true;
    }
    return false;
}

namespace {

// Distinct shared objects in the process's memory map.
int mapped_libraries() {
    std::ifstream maps("/proc/self/maps");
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

}  // namespace

void report_first_frame(QWidget& window) {
    const char* fd_text = std::getenv("GALLIX_FIRST_FRAME_FD");
    if (!fd_text || !*fd_text) return;
    const int fd = std::atoi(fd_text);
    // The window owns the watch; the first frame ends the process, so it reports once.
    new FrameWatch(window, [fd] {
        // One more turn of the event loop, so that updates already asked for are painted too.
        QTimer::singleShot(0, [fd] {
            timespec now{};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            char text[64];
            const int n = std::snprintf(text, sizeof text, "%lld.%09ld %d\n", static_cast<long long>(now.tv_sec),
                                        now.tv_nsec, mapped_libraries());
            if (::write(fd, text, static_cast<std::size_t>(n)) != n) std::perror("first frame report");
            ::_exit(0);
        });
    });
}

}  // namespace surface::qt
