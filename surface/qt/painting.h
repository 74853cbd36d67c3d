// Painting a drawing surface's display lists with the classic look: square pens, no smoothing.
#pragma once

#include <span>

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>

#include "surface/forms/control.h"
#include "surface/forms/drawing_surface.h"

namespace surface::qt {

int to_px(double twips);
QRect to_px(const Bounds& bounds);

// Paints the persistent list, then the transient one, with the surface's inner top-left corner at
// the painter's origin. Lines, boxes, ellipses and points wholly outside dirty (in the same
// coordinates) are passed over: the painter would clip them away after stroking them all.
void paint_surface(QPainter& painter, const DrawingSurface& surface, const QRegion& dirty);

// The pixels an entry can touch, with a margin for pens and glyphs that reach past their box.
QRect entry_area(const DisplayEntry& entry);

// The box round the areas of the entries, an empty rectangle for none: what extend() over each
// entry_area() gives, found with one conversion to pixels for each run of lines of one pen.
QRect entries_bounds(std::span<const DisplayEntry> entries);

// Grows bounds to hold area; an empty bounds takes area as it is. area must not be empty.
void extend(QRect& bounds, const QRect& area);

// The pen of lines, boxes and line shapes: square ends and corners, as pixels were drawn then.
QPen classic_pen(const QColor& colour, int width_px);

// The classic style's bevel of a plain push button (raised, or sunken while pressed), drawn as
// the filled strips its one-pixel lines are; false, having drawn nothing, for any other style or
// button (default, flat, checked, with a menu, or under three pixels across, where the style's
// lines lose their ends in ways of their own), which only the style itself draws.
bool draw_classic_bevel(QPainter& painter, const QStyleOptionButton& option, const QStyle& style);

}  // namespace surface::qt
