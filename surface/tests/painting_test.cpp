// Tests of painting by fills: wide level lines and boxes as the pen strokes them, the area their repaint covers, and the classic button bevel.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>

#include "surface/drawing_surface.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/painting.h"
#include "surface/testing/inked_area.h"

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

using surface::testing::inked_area;

struct Painted {
    QImage image;
    QRect area;  // what a repaint after it covers
};

Painted painted(QPoint a, QPoint b, int pen, bool box) {
    DrawingSurface surface;
    surface.set_draw_width(pen);
    surface.line(a.x() * 15.0, a.y() * 15.0, b.x() * 15.0, b.y() * 15.0, surface::rgb(0, 0, 255), box);
    Painted result{blank(), surface::qt::entry_area(surface.persistent().empty() ? surface.transient().front()
                                                                                 : surface.persistent().front())};
    QPainter painter(&result.image);
    surface::qt::paint_surface(painter, surface, QRegion(result.image.rect()));
    return result;
}

// Pixels are twips over 15 rounded half away from zero, and bounded far outside any window.
TEST(PaintingTest, TwipsRoundToTheNearestPixelAsTheRoundingFunctionDoes) {
    const auto rounded = [](double twips) {
        return static_cast<int>(std::clamp(std::round(twips / 15.0), -1.0e6, 1.0e6));
    };
    std::vector<double> twips = {0.0, -0.0, 7.5, -7.5, 22.5, -22.5, 7.499999999999999, -7.499999999999999,
                                 1.0e300, -1.0e300, 14999992.5, -14999992.5, 15000007.5, -15000007.5,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double half = 0.5; half < 2.0e6; half = half * 3 + 1) {
        twips.push_back(std::nextafter(half * 15, 0.0));
        twips.push_back(std::nextafter(-half * 15, 0.0));
        twips.push_back(std::nextafter(half * 15, 1.0e9));
    }
    for (int i = -20000; i <= 20000; ++i) twips.push_back(i * 0.75);
    for (const double t : twips) EXPECT_EQ(surface::qt::to_px(t), rounded(t)) << "twips " << t;
}

TEST(PaintingTest, LinesAndBoxesCoverWhatThePenStrokesAndTheirAreaHoldsIt) {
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
                    const Painted by_fills = painted(start, end, pen, box);
                    const QImage by_pen = stroked(start, end, pen, box);
                    EXPECT_TRUE(by_fills.image == by_pen) << what;
                    const QRect ink = inked_area(by_pen);
                    EXPECT_TRUE(ink.isEmpty() || by_fills.area.contains(ink)) << what << ": the repaint misses some";
                    ++compared;
                }
    EXPECT_EQ(compared, 9 * 3 * 14 * 2);
}

// The bevel of a plain button, against the style's own, from the smallest it draws up.
TEST(PaintingTest, ClassicBevelIsTheStylesOwn) {
    surface::qt::ensure_offscreen_application();
    QPalette colours = QApplication::palette();
    colours.setColor(QPalette::Button, QColor(192, 255, 192));
    const QStyle& style = *QApplication::style();
    int compared = 0;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
        for (QStyle::StateFlag pressed : {QStyle::State_Raised, QStyle::State_Sunken})
            for (int w : {3, 4, 5, 6, 9, 33, 49})
                for (int h : {3, 4, 5, 7, 25, 41}) {
                    QStyleOptionButton option;
                    option.rect = QRect(3, 4, w, h);
                    option.state = pressed | (group == QPalette::Disabled ? QStyle::State_None : QStyle::State_Enabled);
                    option.palette = colours;
                    option.palette.setCurrentColorGroup(group);
                    QImage by_style = blank();
                    QImage by_fills = blank();
                    {
                        QPainter painter(&by_style);
                        style.drawControl(QStyle::CE_PushButtonBevel, &option, &painter);
                    }
                    {
                        QPainter painter(&by_fills);
                        ASSERT_TRUE(surface::qt::draw_classic_bevel(painter, option, style));
                    }
                    EXPECT_TRUE(by_fills == by_style) << w << "x" << h << (pressed == QStyle::State_Sunken ? " sunken" : "");
                    ++compared;
                }
    EXPECT_EQ(compared, 2 * 2 * 7 * 6);
}

TEST(PaintingTest, ClassicBevelLeavesOtherButtonsToTheStyle) {
    surface::qt::ensure_offscreen_application();
    QImage image = blank();
    QPainter painter(&image);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 40, 20);
    option.state = QStyle::State_Raised | QStyle::State_Enabled;
    for (QStyleOptionButton::ButtonFeature feature :
         {QStyleOptionButton::DefaultButton, QStyleOptionButton::AutoDefaultButton, QStyleOptionButton::Flat}) {
        option.features = feature;
        EXPECT_FALSE(surface::qt::draw_classic_bevel(painter, option, *QApplication::style())) << feature;
    }
    option.features = QStyleOptionButton::None;
    option.state = QStyle::State_On | QStyle::State_Enabled;
    EXPECT_FALSE(surface::qt::draw_classic_bevel(painter, option, *QApplication::style()));
    option.state = QStyle::State_Raised | QStyle::State_Enabled;
    option.rect = QRect(0, 0, 40, 2);
    EXPECT_FALSE(surface::qt::draw_classic_bevel(painter, option, *QApplication::style()));
    EXPECT_EQ(image, blank()) << "nothing drawn";
}

}  // namespace
