// Noticing when a window's frame has been painted and handed to the screen, for start-up and response timing.
#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace surface::qt {

// Calls on_frame each time the window has painted and flushed a frame: after an expose
// that painted it, and after each update request it served.
class FrameWatch final : public QObject {
public:
    FrameWatch(QWidget& window, std::function<void()> on_frame);
    // Watches the native window too, once the window has one.
    void attach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    std::function<void()> m_on_frame;
    bool m_attached = false;
};

// With GALLIX_FIRST_FRAME_FD naming an open descriptor, writes to it, once the window's
// first frame is on the screen, the CLOCK_MONOTONIC time and the number of shared objects
// the process has mapped, then ends the process at once. Without it, does nothing.
void report_first_frame(QWidget& window);

}  // namespace surface::qt
