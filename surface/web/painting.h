// Painting a drawing surface's display lists on a canvas with the classic look: square pens, whole pixels.
#pragma once

#include "surface/forms/colour.h"
#include "surface/forms/control.h"
#include "surface/forms/drawing_surface.h"

namespace surface::web {

// Twips to whole CSS pixels, halves away from zero, as the desktop rounds them.
int to_px(double twips);

// A colour as the browser edge takes it: 0xRRGGBB, system colours resolved.
int to_rgb(Colour colour);

// Paints the persistent list, then the transient one, on the canvas being painted, with the
// surface's top-left corner at the canvas's origin.
void paint_surface(const DrawingSurface& surface);

// The classic two-pixel bevel: outer top-left, outer bottom-right, inner top-left, inner
// bottom-right, as the desktop's raised and sunken edges are drawn.
void paint_bevel(int x, int y, int width, int height, Colour outer_top_left, Colour outer_bottom_right,
                 Colour inner_top_left, Colour inner_bottom_right);

// Paints a picture box whole on its canvas: its colour, its border, its picture and its drawing.
void paint_picture_box(int id, const PictureBox& box);

// Paints a line shape on its canvas, which covers the line's extent from (left, top).
void paint_line_shape(int id, const LineShape& line, int left, int top, int width, int height);

}  // namespace surface::web
