// Watching the X server from outside a program: its window appearing, and its pixels until they settle.
#pragma once

#include <sys/types.h>

#include <vector>

typedef struct _XDisplay Display;

namespace bench {

// What the X server showed of one program's window; times are CLOCK_MONOTONIC seconds.
struct WindowFrames {
    double mapped = 0;
    // The drawing that gave the window the pixels it settled on: from then on they stayed so.
    double settled = 0;
    // When each change of the pixels was drawn, the first paint first. Drawings that follow one
    // another closely are one change, timed by the last of them.
    std::vector<double> changes;
};

// A connection of its own to the X server, which hears of every top-level window mapped and of
// every drawing into the one it watches, and times each as it hears of it. It reads the pixels
// only once the drawing pauses, so that the program it watches does not wait behind it.
class ScreenWatch {
public:
    // Throws when there is no display, or it lacks the DAMAGE extension.
    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Waits for the first window that the process `pid` maps, then until nothing has been drawn
    // into it for `quiet` seconds. Throws when the process ends first or nothing comes in time.
    WindowFrames watch(pid_t pid, double quiet);

private:
    Display* m_display = nullptr;
    int m_damage_event = 0;
};

}  // namespace bench
