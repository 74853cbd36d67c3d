// The window watch of the start benchmark: X events and the window's pixels, read as the server holds them.
#include "bench/screen_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "bench/table.h"

namespace bench {

namespace {

// A program that shows nothing in this long has failed to start.
constexpr double give_up_seconds = 20;

// Drawings closer together than this are one change of the pixels, timed by the last of them:
// a frame reaches the server in a few pieces well within it.
constexpr double lull_seconds = 0.010;

// The watched window may go at any moment, and then a request about it fails; that is no fault
// of ours, and Xlib's own handler would end the benchmark.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// The process that says it owns the window, or 0 when it does not say.
pid_t owner_of(Display* display, Window window) {
    const Atom wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    pid_t owner = 0;
    if (XGetWindowProperty(display, window, wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && items == 1) owner = static_cast<pid_t>(*reinterpret_cast<long*>(data));
        XFree(data);
    }
    return owner;
}

// The window's pixels as the server holds them now, without the byte that depth 24 leaves
// unused, or nothing when the window is gone.
std::vector<std::uint32_t> pixels_of(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return {};
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::uint32_t> pixels{static_cast<std::uint32_t>(image->width), static_cast<std::uint32_t>(image->height)};
    pixels.reserve(pixels.size() + static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
        if (image->bits_per_pixel == 32) {
            // The usual layout, read by rows: asking pixel by pixel takes longer than a frame.
            const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < image->width; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
        } else {
            for (int x = 0; x < image->width; ++x) pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool exited(pid_t pid) {
    siginfo_t info{};
    // WNOWAIT leaves the child to be reaped by whoever wants its resource usage.
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

}  // namespace

ScreenWatch::ScreenWatch() {
    m_display = XOpenDisplay(nullptr);
    if (!m_display) throw std::runtime_error("cannot open the X display");
    int damage_error = 0;
    if (!XDamageQueryExtension(m_display, &m_damage_event, &damage_error)) {
        XCloseDisplay(m_display);
        throw std::runtime_error("the X server lacks the DAMAGE extension");
    }
    XSetErrorHandler(ignore_error);
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

ScreenWatch::~ScreenWatch() { XCloseDisplay(m_display); }

WindowFrames ScreenWatch::watch(pid_t pid, double quiet) {
    const double started = now();
    WindowFrames frames;
    Window window = None;
    Damage damage = None;
    double drawn_at = 0;  // when the server last told of drawing, 0 before any
    bool unread = false;  // drawn into since the pixels were last read
    std::vector<std::uint32_t> shown;
    for (;;) {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == MapNotify && window == None && !event.xmap.override_redirect &&
                owner_of(m_display, event.xmap.window) == pid) {
                frames.mapped = now();
                window = event.xmap.window;
                damage = XDamageCreate(m_display, window, XDamageReportNonEmpty);
            } else if (event.type == m_damage_event + XDamageNotify &&
                       reinterpret_cast<XDamageNotifyEvent&>(event).damage == damage) {
                drawn_at = now();
                unread = true;
                // Emptied at once, and sent at once, so that the next drawing is told of too.
                XDamageSubtract(m_display, damage, None, None);
                XFlush(m_display);
            }
        }
        const double waited = now();
        // The pixels are read only once the drawing pauses: a read takes the server a while,
        // and a program still drawing its first frame would wait behind it.
        if (unread && waited - drawn_at >= lull_seconds) {
            unread = false;
            std::vector<std::uint32_t> pixels = pixels_of(m_display, window);
            if (!pixels.empty() && pixels != shown) {
                shown = std::move(pixels);
                frames.changes.push_back(drawn_at);
                frames.settled = drawn_at;
            }
        }
        if (!unread && !frames.changes.empty() && waited - drawn_at >= quiet) break;
        if (waited - started > give_up_seconds) throw std::runtime_error("no window was shown in time");
        if (exited(pid)) throw std::runtime_error("the program ended before its window settled");
        // The reads above may have queued events already; only an empty queue waits on the socket.
        if (XQLength(m_display) > 0) continue;
        // Any event ends the wait at once; the time-out only brings the next read or check.
        const double due = unread ? lull_seconds - (waited - drawn_at) : 0.010;
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&connection, 1, std::max(1, static_cast<int>(due * 1000 + 0.5)));
    }
    XDamageDestroy(m_display, damage);
    XSync(m_display, False);
    return frames;
}

}  // namespace bench
