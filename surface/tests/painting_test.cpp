// Tests of display-list painting: wide level lines and boxes filled with the pixels the pen would stroke.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "surface/drawing_surface.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/painting.h"

namespace {

using surface::DrawingSurface;

constexpr int side = 80;

QImage blank() {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// What the pen strokes for a line or box from a to b, drawn the slow way.
QImage stroked(QPoint a, QPoint b, int pen, bool box) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(surface::qt::classic_pen(QColor(0, 0, 255), pen));
    if (box) {
        const QPoint top_left(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
        painter.drawRect(QRect(top_left, QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()))));
    } else {
        painter.drawLine(a, b);
    }
    return image;
}

QImage painted(QPoint a, QPoint b, int pen, bool box) {
    DrawingSurface surface;
    surface.set_draw_width(pen);
    surface.line(a.x() * 15.0, a.y() * 15.0, b.x() * 15.0, b.y() * 15.0, surface::rgb(0, 0, 255), box);
    QImage image = blank();
    QPainter painter(&image);
    surface::qt::paint_surface(painter, surface, QRegion(image.rect()));
    return image;
}

TEST(PaintingTest, WideLevelLinesAndBoxesCoverWhatThePenStrokes) {
    surface::qt::ensure_offscreen_application();
    // Ends given either way round, boxes from flat to roomy, some reaching past the image.
    const std::vector<QPoint> starts = {QPoint(30, 30), QPoint(-3, 40), QPoint(41, 77)};
    const std::vector<QPoint> offsets = {QPoint(0, 0),  QPoint(1, 0),   QPoint(0, 1),   QPoint(1, 1),  QPoint(5, 3),
                                         QPoint(3, 5),  QPoint(-7, 0),  QPoint(0, -9),  QPoint(12, 0), QPoint(0, 12),
                                         QPoint(-6, -4), QPoint(25, 17), QPoint(2, 30), QPoint(9, 9)};
    int compared = 0;
    for (int pen = 1; pen <= 9; ++pen)
        for (const QPoint start : starts)
            for (const QPoint offset : offsets)
                for (bool box : {false, true}) {
                    const QPoint end = start + offset;
                    const std::string what = std::string(box ? "box" : "line") + " width " + std::to_string(pen) +
                                             " from " + std::to_string(start.x()) + "," + std::to_string(start.y()) +
                                             " to " + std::to_string(end.x()) + "," + std::to_string(end.y());
                    EXPECT_TRUE(painted(start, end, pen, box) == stroked(start, end, pen, box)) << what;
                    ++compared;
                }
    EXPECT_EQ(compared, 9 * 3 * 14 * 2);
}

}  // namespace
