// Display-list entries turned into canvas calls, one CSS pixel for every 15 twips.
#include "surface/web/painting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "surface/web/browser.h"
#include "surface/web/fonts.h"

namespace surface::web {

namespace {

// Far outside any window, yet far from int overflow; a wild scale must not wrap around.
constexpr double max_px = 1.0e6;

struct Point {
    int x = 0;
    int y = 0;
};

Point px_point(double x_twips, double y_twips) { return {to_px(x_twips), to_px(y_twips)}; }

void fill(int x, int y, int width, int height, int rgb) {
    if (width > 0 && height > 0) gx_canvas_fill(x, y, width, height, rgb);
}

// The pixels a wide square pen covers along a level or upright line from a to b, as the desktop
// fills them: the pen's square swept from end to end.
void fill_square_pen_span(Point a, Point b, int pen, int rgb) {
    const int back = pen / 2;
    fill(std::min(a.x, b.x) - back, std::min(a.y, b.y) - back, std::abs(b.x - a.x) + pen,
         std::abs(b.y - a.y) + pen, rgb);
}

// A pen's centre sits on a pixel's middle for an odd width and on a pixel's corner for an even one,
// so that a slanted line covers the same pixels as a level one of the same pen.
double pen_centre(int coordinate, int pen) { return coordinate - pen / 2 + pen / 2.0; }

void paint_box(Point a, Point b, int pen, int rgb) {
    const Point top_left{std::min(a.x, b.x), std::min(a.y, b.y)};
    const int width = std::abs(b.x - a.x);
    const int height = std::abs(b.y - a.y);
    const Point far_corner{top_left.x + width, top_left.y + height};
    if (width == 0 || height == 0) {
        fill_square_pen_span(top_left, far_corner, pen, rgb);
        return;
    }
    // Four bands of the pen's width around the box, as its square pen strokes them.
    const int left = top_left.x - pen / 2;
    const int top = top_left.y - pen / 2;
    const int outer_width = width + pen;
    const int outer_height = height + pen;
    const int inner_width = width - pen;
    const int inner_height = height - pen;
    if (inner_width <= 0 || inner_height <= 0) {
        fill(left, top, outer_width, outer_height, rgb);
        return;
    }
    fill(left, top, outer_width, pen, rgb);
    fill(left, top + pen + inner_height, outer_width, pen, rgb);
    fill(left, top + pen, pen, inner_height, rgb);
    fill(left + pen + inner_width, top + pen, pen, inner_height, rgb);
}

void paint_entry(const DisplayEntry& entry) {
    const int rgb = to_rgb(entry.colour);
    const int pen = std::max(1, entry.width_px);
    switch (entry.kind) {
    case EntryKind::Line: {
        const Point a = px_point(entry.x1, entry.y1);
        const Point b = px_point(entry.x2, entry.y2);
        if (a.x == b.x || a.y == b.y) {
            fill_square_pen_span(a, b, pen, rgb);
        } else {
            gx_canvas_line(pen_centre(a.x, pen), pen_centre(a.y, pen), pen_centre(b.x, pen), pen_centre(b.y, pen), rgb,
                           pen);
        }
        break;
    }
    case EntryKind::Box:
        paint_box(px_point(entry.x1, entry.y1), px_point(entry.x2, entry.y2), pen, rgb);
        break;
    case EntryKind::Ellipse: {
        const Point centre = px_point(entry.x1, entry.y1);
        gx_canvas_ellipse(pen_centre(centre.x, pen), pen_centre(centre.y, pen), std::abs(to_px(entry.radius_x)),
                          std::abs(to_px(entry.radius_y)), rgb, pen);
        break;
    }
    case EntryKind::Point: {
        const Point at = px_point(entry.x1, entry.y1);
        fill(at.x - pen / 2, at.y - pen / 2, pen, pen, rgb);
        break;
    }
    case EntryKind::Text: {
        const Point at = px_point(entry.x1, entry.y1);
        gx_canvas_text(at.x, at.y, entry.text.c_str(), css_font(entry.font, entry.text).c_str(), rgb);
        break;
    }
    }
}

}  // namespace

int to_px(double twips) {
    const double px = std::clamp(twips / twips_per_pixel, -max_px, max_px);
    return static_cast<int>(std::round(px));
}

int to_rgb(Colour colour) {
    const Rgb rgb = resolve(colour);
    return (rgb.red << 16) | (rgb.green << 8) | rgb.blue;
}

void paint_surface(const DrawingSurface& surface) {
    for (const DisplayEntry& entry : surface.persistent()) paint_entry(entry);
    for (const DisplayEntry& entry : surface.transient()) paint_entry(entry);
}

void paint_bevel(int x, int y, int width, int height, Colour outer_top_left, Colour outer_bottom_right,
                 Colour inner_top_left, Colour inner_bottom_right) {
    const int c1 = to_rgb(outer_top_left);
    const int c2 = to_rgb(outer_bottom_right);
    fill(x, y, 1, height - 1, c1);
    fill(x, y, width - 1, 1, c1);
    fill(x, y + height - 1, width, 1, c2);
    fill(x + width - 1, y, 1, height, c2);
    if (width > 4 && height > 4) {
        const int c3 = to_rgb(inner_top_left);
        const int c4 = to_rgb(inner_bottom_right);
        fill(x + 1, y + 1, 1, height - 3, c3);
        fill(x + 1, y + 1, width - 3, 1, c3);
        fill(x + 1, y + height - 2, width - 2, 1, c4);
        fill(x + width - 2, y + 1, 1, height - 2, c4);
    }
}

void paint_picture_box(int id, const PictureBox& box) {
    const Bounds& bounds = box.bounds();
    const int width = to_px(bounds.width);
    const int height = to_px(bounds.height);
    gx_canvas_begin(id, width, height);
    fill(0, 0, width, height, to_rgb(box.back_colour()));
    const int border = to_px(box.border_twips());
    // The sunken edge of a bordered box: dark and white outside, shadow and light within.
    if (border > 0)
        paint_bevel(0, 0, width, height, colours::system(16), colours::system(20), colours::system(21),
                    colours::system(22));
    gx_canvas_clip(border, border, width - 2 * border, height - 2 * border);
    if (const Image& picture = box.picture(); !picture.empty())
        gx_canvas_picture(picture.data, picture.size, picture.width_px, picture.height_px);
    paint_surface(box.surface());
    gx_canvas_unclip();
}

void paint_line_shape(int id, const LineShape& line, int left, int top, int width, int height) {
    gx_canvas_begin(id, width, height);
    const Point a{to_px(line.x1()) - left, to_px(line.y1()) - top};
    const Point b{to_px(line.x2()) - left, to_px(line.y2()) - top};
    const int pen = line.border_width();
    const int rgb = to_rgb(line.border_colour());
    if (a.x == b.x || a.y == b.y) fill_square_pen_span(a, b, pen, rgb);
    else gx_canvas_line(pen_centre(a.x, pen), pen_centre(a.y, pen), pen_centre(b.x, pen), pen_centre(b.y, pen), rgb, pen);
}

}  // namespace surface::web
