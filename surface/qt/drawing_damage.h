// Which part of a drawing surface a change of its display lists leaves to be painted again.
#pragma once

#include <optional>

#include <QRect>
#include <QRegion>

#include "surface/drawing_surface.h"

namespace surface::qt {

// Remembers how much of a surface was last handed to the painter, in the surface's own pixels.
class DrawingDamage {
public:
    // After the surface changed: only where new entries fall when the lists only grew, or nothing
    // (meaning all of it) for anything else.
    std::optional<QRegion> update_area(const DrawingSurface& surface, const QRect& whole);
    // For a Refresh, painted at once: only where the passing drawing was when that is all that
    // went, an empty region when there was none, or nothing (meaning all of it).
    std::optional<QRegion> repaint_area(const DrawingSurface& surface, const QRect& whole);

private:
    std::size_t m_drawn_persistent = 0;
    std::size_t m_drawn_transient = 0;
    QRegion m_transient_area;  // where the passing drawing lies, which a Refresh takes away
};

}  // namespace surface::qt
