// Display-list entries turned into painter calls, one pixel for every 15 twips.
#include "surface/qt/painting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPen>
#include <QTransform>

#include "surface/qt/fonts.h"
#include "surface/qt/theme.h"

namespace surface::qt {

namespace {

// Far outside any window, yet far from int overflow; a wild scale must not wrap around.
constexpr double max_px = 1.0e6;

QPoint px_point(double x_twips, double y_twips) { return {to_px(x_twips), to_px(y_twips)}; }

// A text of a display list as it is drawn: its font, where its glyphs fall from its top-left
// corner, and how far down its baseline is.
struct TextShape {
    QString text;
    QFont font;
    QRect area;
    int ascent = 0;
};

// Measuring a text costs more than drawing the rest of a list, and a game prints the same few
// letters and words again and again; so each text is measured once for each font it is in.
const TextShape& text_shape(const DisplayEntry& entry) {
    static std::unordered_map<std::string, TextShape> shapes;
    const Font& f = entry.font;
    std::string key = entry.text;
    key += '\0';
    key += f.face;
    key += '\0';
    key += std::to_string(f.size_points) + (f.bold ? "b" : "") + (f.italic ? "i" : "") + std::to_string(f.charset);
    if (const auto found = shapes.find(key); found != shapes.end()) return found->second;
    // Bounded: a program that prints ever new texts must not grow without end.
    if (shapes.size() >= 1024) shapes.clear();
    TextShape shape;
    shape.text = QString::fromStdString(entry.text);
    shape.font = to_qfont(entry.font, shape.text);
    const QFontMetrics metrics(shape.font);
    shape.ascent = metrics.ascent();
    shape.area = QRect(QPoint(0, 0), QSize(metrics.horizontalAdvance(shape.text), metrics.height())) |
                 metrics.boundingRect(shape.text).translated(0, metrics.ascent());
    return shapes.emplace(std::move(key), std::move(shape)).first->second;
}

// The pixels a wide square pen covers along a level or upright line from a to b: the pen's
// square swept from end to end. Filling them is what stroking does, at a fraction of the cost.
QRect square_pen_span(QPoint a, QPoint b, int pen) {
    const int back = pen / 2;
    const QPoint from(std::min(a.x(), b.x()) - back, std::min(a.y(), b.y()) - back);
    return {from, QSize(std::abs(b.x() - a.x()) + pen, std::abs(b.y() - a.y()) + pen)};
}

// Whether the stroke from a to b may be filled instead: the stroker cuts a line at the edge of
// the device first, so ends beyond it are left to the stroker.
bool can_fill_stroke(const QPainter& painter, QPoint a, QPoint b, int pen) {
    if (pen < 2 || !painter.device()) return false;
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    const QTransform& to_device = painter.transform();
    return to_device.type() <= QTransform::TxTranslate && device.contains(to_device.map(a)) &&
           device.contains(to_device.map(b));
}

// A box stroked with a wide square pen, as four filled bands. A box without height or width
// is left to the stroker, whose mitred corners then reach out in ways of their own.
bool fill_box_outline(QPainter& painter, const QRect& box, int pen, const QColor& colour) {
    const QPoint far_corner = box.topLeft() + QPoint(box.width(), box.height());
    if (box.width() <= 0 || box.height() <= 0 || !can_fill_stroke(painter, box.topLeft(), far_corner, pen))
        return false;
    const QRect outer = square_pen_span(box.topLeft(), far_corner, pen);
    const int inner_width = box.width() - pen;
    const int inner_height = box.height() - pen;
    if (inner_width <= 0 || inner_height <= 0) {
        painter.fillRect(outer, colour);
        return true;
    }
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), pen), colour);
    painter.fillRect(QRect(outer.left(), outer.top() + pen + inner_height, outer.width(), pen), colour);
    painter.fillRect(QRect(outer.left(), outer.top() + pen, pen, inner_height), colour);
    painter.fillRect(QRect(outer.left() + pen + inner_width, outer.top() + pen, pen, inner_height), colour);
    return true;
}

void paint_entry(QPainter& painter, const DisplayEntry& entry) {
    const QColor colour = to_qcolor(entry.colour);
    painter.setBrush(Qt::NoBrush);
    switch (entry.kind) {
    case EntryKind::Line: {
        const QPoint a = px_point(entry.x1, entry.y1);
        const QPoint b = px_point(entry.x2, entry.y2);
        if ((a.x() == b.x() || a.y() == b.y()) && can_fill_stroke(painter, a, b, entry.width_px)) {
            painter.fillRect(square_pen_span(a, b, entry.width_px), colour);
            break;
        }
        painter.setPen(classic_pen(colour, entry.width_px));
        painter.drawLine(a, b);
        break;
    }
    case EntryKind::Box: {
        const QPoint a = px_point(entry.x1, entry.y1);
        const QPoint b = px_point(entry.x2, entry.y2);
        // A stroked QRect covers one pixel more than its size, so this spans both corners.
        const QPoint top_left(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
        const QRect box(top_left, QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
        if (fill_box_outline(painter, box, entry.width_px, colour)) break;
        painter.setPen(classic_pen(colour, entry.width_px));
        painter.drawRect(box);
        break;
    }
    case EntryKind::Ellipse:
        painter.setPen(classic_pen(colour, entry.width_px));
        painter.drawEllipse(px_point(entry.x1, entry.y1), to_px(entry.radius_x), to_px(entry.radius_y));
        break;
    case EntryKind::Point: {
        const int width = std::max(1, entry.width_px);
        const QPoint at = px_point(entry.x1, entry.y1);
        painter.fillRect(QRect(at.x() - width / 2, at.y() - width / 2, width, width), colour);
        break;
    }
    case EntryKind::Text: {
        const TextShape& shape = text_shape(entry);
        painter.setFont(shape.font);
        painter.setPen(colour);
        const QPoint at = px_point(entry.x1, entry.y1);
        painter.drawText(QPoint(at.x(), at.y() + shape.ascent), shape.text);
        break;
    }
    }
}

}  // namespace

int to_px(double twips) {
    // Every corner of every entry painted or repainted comes through here, and std::round is a
    // library call. Clamped first, since rounding and clamping to whole bounds give the same;
    // then the halves go away from zero, as std::round takes them.
    const double px = std::clamp(twips / twips_per_pixel, -max_px, max_px);
    const auto whole = static_cast<long long>(px);
    const double rest = px - static_cast<double>(whole);
    return static_cast<int>(whole + (rest >= 0.5) - (rest <= -0.5));
}

QRect to_px(const Bounds& bounds) {
    return {to_px(bounds.left), to_px(bounds.top), to_px(bounds.width), to_px(bounds.height)};
}

namespace {

// A square pen's corner reaches half its width times the root of two past a slanted line's
// end; a pixel more covers the rounding.
int line_margin(int width_px) { return (std::max(1, width_px) * 3 + 3) / 4 + 1; }

}  // namespace

QRect entry_area(const DisplayEntry& entry) {
    QRect area;
    switch (entry.kind) {
    case EntryKind::Line:
    case EntryKind::Box: {
        // Not QRect::normalized(), which drops a pixel at each end of ends given the other way round.
        const QPoint a = px_point(entry.x1, entry.y1);
        const QPoint b = px_point(entry.x2, entry.y2);
        area = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        break;
    }
    case EntryKind::Ellipse: {
        const QPoint centre = px_point(entry.x1, entry.y1);
        const int rx = std::abs(to_px(entry.radius_x));
        const int ry = std::abs(to_px(entry.radius_y));
        area = QRect(centre.x() - rx, centre.y() - ry, 2 * rx + 1, 2 * ry + 1);
        break;
    }
    case EntryKind::Point:
        area = QRect(px_point(entry.x1, entry.y1), QSize(1, 1));
        break;
    case EntryKind::Text:
        area = text_shape(entry).area.translated(px_point(entry.x1, entry.y1));
        break;
    }
    // The mitred corners of a box without height or width reach twice its width past the ends,
    // and two pixels cover the glyphs' smoothing past their bounds.
    const int pen = std::max(1, entry.width_px);
    const bool flat_box = entry.kind == EntryKind::Box && (area.width() == 1 || area.height() == 1);
    int margin = line_margin(entry.width_px);
    if (flat_box) margin = 2 * pen + 1;
    if (entry.kind == EntryKind::Text) margin = 2;
    return area.adjusted(-margin, -margin, margin, margin);
}

QRect entries_bounds(std::span<const DisplayEntry> entries) {
    // Rounding twips to pixels keeps their order, so the pixels of a run's outermost ends are the
    // outermost pixels of its lines, and a run of lines of one margin is converted once.
    QRect bounds;
    double left = 0, top = 0, right = 0, bottom = 0;
    int run_margin = -1;  // no run open
    const auto close_run = [&] {
        if (run_margin < 0) return;
        const QRect run(QPoint(to_px(left), to_px(top)), QPoint(to_px(right), to_px(bottom)));
        extend(bounds, run.adjusted(-run_margin, -run_margin, run_margin, run_margin));
        run_margin = -1;
    };
    for (const DisplayEntry& entry : entries) {
        // A coordinate that is not a number has no order, and its entry is measured on its own;
        // so is one whose ends are infinities of both signs, whose sum is not a number either.
        if (entry.kind != EntryKind::Line || std::isnan(entry.x1 + entry.x2 + entry.y1 + entry.y2)) {
            extend(bounds, entry_area(entry));
            continue;
        }
        const int margin = line_margin(entry.width_px);
        if (margin != run_margin) {
            close_run();
            run_margin = margin;
            left = right = entry.x1;
            top = bottom = entry.y1;
        }
        left = std::min(left, std::min(entry.x1, entry.x2));
        right = std::max(right, std::max(entry.x1, entry.x2));
        top = std::min(top, std::min(entry.y1, entry.y2));
        bottom = std::max(bottom, std::max(entry.y1, entry.y2));
    }
    close_run();
    return bounds;
}

void extend(QRect& bounds, const QRect& area) {
    // QRect's union checks both sides for emptiness and order on every call; an entry's area never
    // is empty, and a box is extended by one for every passing entry drawn.
    if (bounds.isEmpty()) {
        bounds = area;
        return;
    }
    bounds.setCoords(std::min(bounds.left(), area.left()), std::min(bounds.top(), area.top()),
                     std::max(bounds.right(), area.right()), std::max(bounds.bottom(), area.bottom()));
}

QPen classic_pen(const QColor& colour, int width_px) {
    QPen pen(colour);
    pen.setWidth(std::max(1, width_px));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

bool draw_classic_bevel(QPainter& painter, const QStyleOptionButton& option, const QStyle& style) {
    const bool raised_or_sunken = option.state & (QStyle::State_Raised | QStyle::State_Sunken);
    const bool plain = option.features == QStyleOptionButton::None && !(option.state & QStyle::State_On);
    if (!plain || !raised_or_sunken || option.rect.width() < 3 || option.rect.height() < 3 ||
        style.name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0 || !painter.device() ||
        painter.device()->devicePixelRatio() != 1)
        return false;
    const QPalette& colours = option.palette;
    const bool sunken = option.state & QStyle::State_Sunken;
    // Outer top-left, outer bottom-right, inner top-left, inner bottom-right.
    const QColor c1 = sunken ? colours.shadow().color() : colours.light().color();
    const QColor c2 = sunken ? colours.light().color() : colours.shadow().color();
    const QColor c3 = sunken ? colours.dark().color() : colours.button().color();
    const QColor c4 = sunken ? colours.button().color() : colours.dark().color();
    const int x = option.rect.x();
    const int y = option.rect.y();
    const int w = option.rect.width();
    const int h = option.rect.height();
    painter.fillRect(QRect(x, y, 1, h - 1), c1);
    painter.fillRect(QRect(x, y, w - 1, 1), c1);
    painter.fillRect(QRect(x, y + h - 1, w, 1), c2);
    painter.fillRect(QRect(x + w - 1, y, 1, h), c2);
    if (w > 4 && h > 4) {
        painter.fillRect(QRect(x + 1, y + 1, 1, h - 3), c3);
        painter.fillRect(QRect(x + 1, y + 1, w - 3, 1), c3);
        painter.fillRect(QRect(x + 1, y + h - 2, w - 2, 1), c4);
        painter.fillRect(QRect(x + w - 2, y + 1, 1, h - 2), c4);
        painter.fillRect(QRect(x + 2, y + 2, w - 4, h - 4), colours.brush(QPalette::Button));
    }
    return true;
}

void paint_surface(QPainter& painter, const DrawingSurface& surface, const QRegion& dirty) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const auto paint = [&](const DisplayEntry& entry) {
        const QRect area = entry_area(entry);
        if (!dirty.intersects(area)) return;
        // Where the repaint is made of several rectangles, the painter fills row by row against
        // all of them; an entry within one of them is given that one alone, which it can fill
        // at once. It loses nothing: every pixel it touches is inside its area.
        const QRegion mine = dirty.rectCount() > 1 ? dirty & area : QRegion();
        if (mine.rectCount() != 1) {
            paint_entry(painter, entry);
            return;
        }
        painter.save();
        painter.setClipRect(mine.boundingRect(), Qt::IntersectClip);
        paint_entry(painter, entry);
        painter.restore();
    };
    for (const DisplayEntry& entry : surface.persistent()) paint(entry);
    for (const DisplayEntry& entry : surface.transient()) paint(entry);
    painter.restore();
}

}  // namespace surface::qt
