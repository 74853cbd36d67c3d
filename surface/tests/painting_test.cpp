// Tests of painting by fills: wide level lines and boxes as the pen strokes them, the area their repaint covers, and the classic button bevel.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>

#include "surface/forms/drawing_surface.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/painting.h"
#include "surface/qt/testing/inked_area.h"

namespace {

using surface::DrawingSurface;

// Width and height of the test images in pixels. Some shapes start at -3 or run past 80, so
// clipping at the image's edges is compared too.
constexpr int side = 80;

QImage blank() {
    QImage image(side, side, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so without the fill two images could differ where
    // nothing was painted.
    image.fill(Qt::white);
    return image;
}

// What the pen strokes for a line or box from a to b, drawn the slow way.
QImage stroked(QPoint a, QPoint b, int pen, bool box) {
    QImage image = blank();
    QPainter painter(&image);
    // Without smoothing, each pixel is either the pen's colour or the ground, which lets the
    // images be compared exactly.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(surface::qt::classic_pen(QColor(0, 0, 255), pen));
    if (box) {
        // The corners may come in any order, so the rectangle is built from the smaller
        // coordinates. Its size is the plain difference: an offset of 5 strokes both column 30 and
        // column 35, as the outline runs one pixel past a QRect's own width.
        const QPoint top_left(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
        painter.drawRect(QRect(top_left, QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()))));
    } else {
        painter.drawLine(a, b);
    }
    return image;
}

using surface::testing::inked_area;

// Pixels and repaint area come from the same recorded entry, so the area can be held against what
// a stroke really inks.
struct Painted {
    QImage image;
    QRect area;  // what a repaint after it covers
};

Painted painted(QPoint a, QPoint b, int pen, bool box) {
    DrawingSurface surface;
    surface.set_draw_width(pen);
    // There are 15 twips to a pixel, so pixel 30 goes in as 450 and every end lands on a whole
    // pixel. Rounding is left to its own test.
    surface.line(a.x() * 15.0, a.y() * 15.0, b.x() * 15.0, b.y() * 15.0, surface::rgb(0, 0, 255), box);
    // The single entry may be in either list, so it is taken from whichever one holds it. The area
    // is worked out from the entry alone, before anything is painted.
    Painted result{blank(), surface::qt::entry_area(surface.persistent().empty() ? surface.transient().front()
                                                                                 : surface.persistent().front())};
    QPainter painter(&result.image);
    surface::qt::paint_surface(painter, surface, QRegion(result.image.rect()));
    return result;
}

// Pixels are twips over 15 rounded half away from zero, and bounded far outside any window.
TEST(PaintingTest, TwipsRoundToTheNearestPixelAsTheRoundingFunctionDoes) {
    // The clamp comes before the cast because converting 1.0e300 or an infinity to int is
    // undefined. std::round sends halves away from zero: 7.5 twips give 1 and -7.5 give -1.
    const auto rounded = [](double twips) {
        return static_cast<int>(std::clamp(std::round(twips / 15.0), -1.0e6, 1.0e6));
    };
    // Exact halves stand beside their close neighbours, and the large values straddle the bound:
    // 14999992.5 twips are 999999.5 pixels and round up to 1000000, while 15000007.5 would round
    // to 1000001 and is held at 1000000.
    std::vector<double> twips = {0.0, -0.0, 7.5, -7.5, 22.5, -22.5, 7.499999999999999, -7.499999999999999,
                                 1.0e300, -1.0e300, 14999992.5, -14999992.5, 15000007.5, -15000007.5,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // Tripling and adding one keeps the fraction at a half (0.5, 2.5, 8.5, 26.5), so each round
    // tests the doubles right next to a tie, where adding a half and truncating can go wrong.
    for (double half = 0.5; half < 2.0e6; half = half * 3 + 1) {
        twips.push_back(std::nextafter(half * 15, 0.0));
        twips.push_back(std::nextafter(-half * 15, 0.0));
        twips.push_back(std::nextafter(half * 15, 1.0e9));
    }
    // A step of 0.75 twips is a twentieth of a pixel and exact in binary, so this sweep from -1000
    // to 1000 pixels hits every tie exactly.
    for (int i = -20000; i <= 20000; ++i) twips.push_back(i * 0.75);
    for (const double t : twips) EXPECT_EQ(surface::qt::to_px(t), rounded(t)) << "twips " << t;
}

TEST(PaintingTest, LinesAndBoxesCoverWhatThePenStrokesAndTheirAreaHoldsIt) {
    surface::qt::ensure_offscreen_application();
    // Ends given either way round, boxes from flat to roomy, some reaching past the image.
    const std::vector<QPoint> starts = {QPoint(30, 30), QPoint(-3, 40), QPoint(41, 77)};
    // Negative offsets put the end left of or above the start. With small ones a wide pen leaves a
    // box no hollow: at 5 by 3, a pen of 9 fills the whole inside.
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
                    // The area may be larger than the ink, but never smaller, or a repaint would
                    // leave old pixels behind. A shape wholly off the image, such as the line from
                    // -3 to -10 in a narrow pen, has no ink to hold.
                    EXPECT_TRUE(ink.isEmpty() || by_fills.area.contains(ink)) << what << ": the repaint misses some";
                    ++compared;
                }
    // The count, 756, shows that no combination was dropped from the loops.
    EXPECT_EQ(compared, 9 * 3 * 14 * 2);
}

// The box round many entries, found with one conversion for each run of lines of one pen, is
// the box round each entry's own area, whatever the mix, order, pens and coordinates.
TEST(PaintingTest, BoundsOfEntriesAreTheBoxRoundEachEntrysArea) {
    surface::qt::ensure_offscreen_application();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<surface::DisplayEntry> entries;
    };
    // The kind is left as a new entry has it; the helper below builds on this one and sets the
    // kind itself.
    const auto line = [](double x1, double y1, double x2, double y2, int pen = 1) {
        surface::DisplayEntry entry;
        entry.x1 = x1, entry.y1 = y1, entry.x2 = x2, entry.y2 = y2, entry.width_px = pen;
        return entry;
    };
    const auto other = [&](surface::EntryKind kind, double x, double y, int pen = 1) {
        // Radii and text are filled in whatever the kind, so one helper serves boxes, ellipses,
        // points and text.
        surface::DisplayEntry entry = line(x, y, x + 40, y + 10, pen);
        entry.kind = kind;
        entry.radius_x = 90;
        entry.radius_y = 45;
        entry.text = "Ab";
        return entry;
    };
    std::vector<surface::DisplayEntry> dashes;
    // The dashes start 40 pixels apart, and every odd one lies on half a pixel: the first runs
    // from 585 to 598.5 twips at height 7.5, which rounds to pixel 1.
    for (int i = 1; i <= 30; ++i) dashes.push_back(line(i * 600.0 - 15, 7.5 * i, i * 600.0 - 1.5, 7.5 * i));
    // Pen width has to count with the line it belongs to. The inner line in a pen of 12 ends near
    // pixel 53 and stays well inside the outer one, which reaches pixel 100, so adding the widest
    // pen to the outermost ends would give too large a box. With a NaN every comparison is false,
    // so the order of minimum and maximum arguments can change the result.
    const Case cases[] = {
        {"one line given either way round", {line(300, 450, 15, 22.5)}},
        {"dashes of one pen, as a word's slots are drawn", dashes},
        {"ends on the halves of a pixel", {line(7.5, -7.5, 22.5, -22.5), line(-7.4, 7.6, -22.6, 22.4)}},
        {"pens of every width, changing back and forth",
         {line(0, 0, 30, 30, 1), line(600, 600, 630, 630, 9), line(-300, 0, -270, 0, 1), line(0, 900, 15, 915, 4),
          line(45, 45, 60, 60, 9), line(10, 10, 20, 20, 0)}},
        {"an outer line in a narrow pen and an inner one in a wide pen",
         {line(0, 0, 1500, 1500, 1), line(700, 700, 800, 800, 12)}},
        {"lines among boxes, circles, points and text",
         {line(0, 0, 150, 0), other(surface::EntryKind::Box, 3000, 3000, 3), line(-150, 45, 0, 60),
          other(surface::EntryKind::Box, 600, 600, 1), other(surface::EntryKind::Ellipse, -900, 300, 2),
          other(surface::EntryKind::Point, 4500, -450, 5), line(30, 30, 45, 45), other(surface::EntryKind::Text, 90, 90)}},
        {"coordinates far outside any window", {line(-inf, 0, 3.0e7, 15), line(0, 1.0e300, -1.0e300, 0, 3)}},
        {"a coordinate that is not a number", {line(150, 150, 300, 300), line(nan, 0, 15, 15), line(0, 0, 45, nan)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QRect expected;
        for (const surface::DisplayEntry& entry : c.entries) surface::qt::extend(expected, surface::qt::entry_area(entry));
        EXPECT_EQ(surface::qt::entries_bounds(c.entries), expected);
        // Every run that starts part-way through gives the box of the entries from there on.
        for (std::size_t from = 1; from < c.entries.size(); ++from) {
            QRect tail;
            for (std::size_t i = from; i < c.entries.size(); ++i)
                surface::qt::extend(tail, surface::qt::entry_area(c.entries[i]));
            EXPECT_EQ(surface::qt::entries_bounds(std::span(c.entries).subspan(from)), tail) << "from " << from;
        }
    }
    EXPECT_TRUE(surface::qt::entries_bounds({}).isEmpty());
}

// The bevel of a plain button, against the style's own, from the smallest it draws up.
TEST(PaintingTest, ClassicBevelIsTheStylesOwn) {
    surface::qt::ensure_offscreen_application();
    QPalette colours = QApplication::palette();
    // Set without a group, the colour holds for the disabled button too. A tint shows up any fill
    // that uses a fixed grey in place of the palette.
    colours.setColor(QPalette::Button, QColor(192, 255, 192));
    const QStyle& style = *QApplication::style();
    int compared = 0;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
        for (QStyle::StateFlag pressed : {QStyle::State_Raised, QStyle::State_Sunken})
            for (int w : {3, 4, 5, 6, 9, 33, 49})
                for (int h : {3, 4, 5, 7, 25, 41}) {
                    QStyleOptionButton option;
                    // The rectangle starts away from the origin, so a fill that ignores its
                    // position shows. The largest, 49 by 41, still fits the image.
                    option.rect = QRect(3, 4, w, h);
                    option.state = pressed | (group == QPalette::Disabled ? QStyle::State_None : QStyle::State_Enabled);
                    option.palette = colours;
                    // The palette's group has to match the state set above, since colours asked
                    // for without a group come from the current one.
                    option.palette.setCurrentColorGroup(group);
                    QImage by_style = blank();
                    QImage by_fills = blank();
                    {
                        // Each painter lives in its own block so that it has finished with its
                        // image before the two are compared.
                        QPainter painter(&by_style);
                        style.drawControl(QStyle::CE_PushButtonBevel, &option, &painter);
                    }
                    {
                        QPainter painter(&by_fills);
                        // False means the function declined the button, which must not happen for
                        // any size from 3 by 3 up.
                        ASSERT_TRUE(surface::qt::draw_classic_bevel(painter, option, style));
                    }
                    EXPECT_TRUE(by_fills == by_style) << w << "x" << h << (pressed == QStyle::State_Sunken ? " sunken" : "");
                    ++compared;
                }
    EXPECT_EQ(compared, 2 * 2 * 7 * 6);
}

// A refusal must leave the image untouched, because the style then draws the whole button itself.
TEST(PaintingTest, ClassicBevelLeavesOtherButtonsToTheStyle) {
    surface::qt::ensure_offscreen_application();
    QImage image = blank();
    QPainter painter(&image);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 40, 20);
    // This state is one the bevel accepts, so only the feature set in the loop can cause the
    // refusal.
    option.state = QStyle::State_Raised | QStyle::State_Enabled;
    for (QStyleOptionButton::ButtonFeature feature :
         {QStyleOptionButton::DefaultButton, QStyleOptionButton::AutoDefaultButton, QStyleOptionButton::Flat}) {
        option.features = feature;
        EXPECT_FALSE(surface::qt::draw_classic_bevel(painter, option, *QApplication::style())) << feature;
    }
    // With the features cleared, the state alone decides: it is on, but neither raised nor sunken.
    option.features = QStyleOptionButton::None;
    option.state = QStyle::State_On | QStyle::State_Enabled;
    EXPECT_FALSE(surface::qt::draw_classic_bevel(painter, option, *QApplication::style()));
    option.state = QStyle::State_Raised | QStyle::State_Enabled;
    // A height of 2 is one below the smallest size compared with the style above; the state is put
    // back first so that only the size counts.
    option.rect = QRect(0, 0, 40, 2);
    EXPECT_FALSE(surface::qt::draw_classic_bevel(painter, option, *QApplication::style()));
    // All five refusals used the same image, so one comparison covers them.
    EXPECT_EQ(image, blank()) << "nothing drawn";
}

}  // namespace
