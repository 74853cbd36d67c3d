// Which part of a drawing surface a change of its display lists leaves to be painted again.
#pragma once

#include <optional>

#include <QRect>
#include <QRegion>

#include "surface/forms/drawing_surface.h"

namespace surface::qt {

// Remembers how much of a surface was last handed to the painter, in the surface's own pixels.
//
// A click may draw dozens of lines, and working out and handing over the area of each as it comes
// costs more than the drawing; so each change is only counted, and the area of all the changes
// since the last take is worked out once, when the presenter hands it to the toolkit.
class DrawingDamage {
public:
    // After the surface changed. True when nothing was waiting to be taken before this change.
    bool note(const DrawingSurface& surface);
    // Whether a change is waiting to be taken.
    bool pending() const { return m_pending; }
    // Where the changes since the last take fall: only where new entries do when the lists only
    // grew, or nothing (meaning all of it) for anything else.
    std::optional<QRegion> take_update_area(const DrawingSurface& surface);
    // For a Refresh, painted at once, once what was waiting has been taken: only the box round
    // the passing drawing when that is all that went, an empty region when there was none, or
    // nothing (meaning all of it), which is also the answer when passing drawing went before it
    // was taken, since where it lay is no longer known.
    std::optional<QRegion> repaint_area(const DrawingSurface& surface, const QRect& whole);

private:
    // Brings the sizes seen up to the surface's after growth it did not report.
    void catch_up(const DrawingSurface& surface);
    std::size_t m_seen_persistent = 0;  // the lists' sizes at the last change
    std::size_t m_seen_transient = 0;
    // The entries before these have been handed over, or lie where the whole surface was.
    std::size_t m_taken_persistent = 0;
    std::size_t m_taken_transient = 0;
    bool m_pending = false;
    bool m_whole = false;  // a change since the last take other than new entries
    // Whether passing drawing was there when the surface last changed other than by new entries:
    // where it lay is no longer known, and a Refresh repaints all of the surface. Otherwise a
    // Refresh repaints the box round the passing drawing handed over, which it works out then,
    // from the entries it took away. One rectangle paints faster than the many that a few
    // slanted lines make, and working out their exact shape costs more than painting the
    // background between them.
    bool m_transient_everywhere = false;
};

}  // namespace surface::qt
