// Drawing in user coordinates: scale, current point, entries fixed in twips, Cls and Refresh.
#include <string>

#include <gtest/gtest.h>

#include "surface/forms/drawing_surface.h"

namespace surface {
namespace {

// Checks how a drawing surface turns user coordinates into twips and records what is drawn as
// entries. The inner size in twips and the scale together fix the mapping, so the tests set both
// before they draw. Drawing calls move a shared current point and add entries to a transient or a
// persistent list, which Refresh and Cls empty differently. A change callback tells the owner
// about new entries and repaints, and the last tests count and order its calls.
DrawingSurface sized(double width, double height) {
    DrawingSurface surface;
    surface.set_inner_size(width, height);
    return surface;
}

// A unit is the inner size divided by the signed scale span, so a reversed axis gives a negative
// unit. In the first case x is (5 - -1) * 1200 / 12 = 600 and y is (5 - 11) * 600 / -12 = 300.
// Both directions are checked, so a point must survive the round trip.
TEST(DrawingSurface, ScaleMapsUserCoordinatesToTwips) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;        // Scale (x1,y1)-(x2,y2)
        double ux, uy;                // a user point
        double twips_x, twips_y;      // where it lies
    };
    // A 1200 x 600 twip surface.
    const Case cases[] = {
        {"y grows upwards", -1, 11, 11, -1, 5, 5, 600, 300},
        {"corner maps to the top-left", -1, 11, 11, -1, -1, 11, 0, 0},
        {"centred origin", -500, 500, 500, -500, 0, 0, 600, 300},
        {"plain", 0, 0, 12, 6, 12, 6, 1200, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto surface = sized(1200, 600);
        surface.scale(c.x1, c.y1, c.x2, c.y2);
        EXPECT_NEAR(surface.to_twips_x(c.ux), c.twips_x, 1e-9);
        EXPECT_NEAR(surface.to_twips_y(c.uy), c.twips_y, 1e-9);
        EXPECT_NEAR(surface.from_twips_x(c.twips_x), c.ux, 1e-9);
        EXPECT_NEAR(surface.from_twips_y(c.twips_y), c.uy, 1e-9);
    }
}

TEST(DrawingSurface, ScalePartsSetOneAtATime) {
    auto surface = sized(4515, 1035);
    surface.set_scale_top(10);
    surface.set_scale_left(0);
    surface.set_scale_width(48);
    surface.set_scale_height(-10);
    EXPECT_DOUBLE_EQ(surface.scale_width(), 48);
    EXPECT_DOUBLE_EQ(surface.scale_height(), -10);
    EXPECT_DOUBLE_EQ(surface.scale_top(), 10);
    EXPECT_NEAR(surface.to_twips_x(48), 4515, 1e-9);
    // The top is 10 and the height -10, so user y 0 lies at the bottom edge: (0 - 10) / -10 * 1035
    // = 1035.
    EXPECT_NEAR(surface.to_twips_y(0), 1035, 1e-9);
    surface.scale_to_twips();
    EXPECT_DOUBLE_EQ(surface.to_twips_x(100), 100);
}

TEST(DrawingSurface, LinesRunFromTheCurrentPointAndEntriesKeepTheirPlace) {
    auto surface = sized(1200, 1200);
    surface.scale(0, 12, 12, 0);
    surface.line(2, 0, 2, 10);
    surface.line_to(6, 10);
    // The last argument makes a box, with the current point (6,10) and (6,9.5) as opposite
    // corners; the current point still ends at the second corner.
    surface.line_to(6, 9.5, colours::white, true);
    EXPECT_DOUBLE_EQ(surface.current_x(), 6);
    EXPECT_DOUBLE_EQ(surface.current_y(), 9.5);
    const auto& entries = surface.transient();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].kind, EntryKind::Line);
    // One unit is 100 twips here and y runs down from 12, so (2,10) becomes 2 * 100 = 200 and (10
    // - 12) * -100 = 200.
    EXPECT_DOUBLE_EQ(entries[1].x1, 200);  // from (2,10)
    EXPECT_DOUBLE_EQ(entries[1].y1, 200);
    EXPECT_DOUBLE_EQ(entries[1].x2, 600);
    EXPECT_EQ(entries[1].colour, colours::button_text);  // the foreground colour
    EXPECT_EQ(entries[2].kind, EntryKind::Box);
    EXPECT_EQ(entries[2].colour, colours::white);
    // A later change of scale does not move what was drawn.
    surface.scale(0, 0, 1, 1);
    EXPECT_DOUBLE_EQ(surface.transient()[1].x2, 600);
}

TEST(DrawingSurface, CircleRadiusIsHorizontalAndAspectShapesIt) {
    struct Case {
        std::optional<double> aspect;
        double radius_x, radius_y;  // twips
    };
    // The radius 2 is measured in horizontal units, giving 200 twips even though a vertical unit
    // is only 50. An aspect below 1 shrinks the vertical radius (200 * 0.15 = 30); one above 1
    // keeps it and shrinks the horizontal (200 / 2 = 100).
    const Case cases[] = {{std::nullopt, 200, 200}, {0.15, 200, 30}, {2.0, 100, 200}};
    for (const Case& c : cases) {
        auto surface = sized(3000, 1500);
        surface.scale(0, 30, 30, 0);  // 100 twips per unit across, 50 down
        surface.circle(19, 23, 2, 0x00FFFF, c.aspect);
        const auto& e = surface.transient().back();
        EXPECT_EQ(e.kind, EntryKind::Ellipse);
        EXPECT_DOUBLE_EQ(e.x1, 1900);
        EXPECT_DOUBLE_EQ(e.y1, 350);
        EXPECT_DOUBLE_EQ(e.radius_x, c.radius_x);
        EXPECT_DOUBLE_EQ(e.radius_y, c.radius_y);
        EXPECT_EQ(e.colour, 0x00FFFFu);
    }
}

TEST(DrawingSurface, PsetMovesThePrintPositionAndPrintUsesTheFont) {
    auto surface = sized(12255, 10170);
    surface.scale(0, 50, 50, 0);
    surface.set_font(make_font("MS Sans Serif", 13.5, true));
    surface.pset(0.6, 41.5, colours::white);
    surface.print("A");
    const auto& entries = surface.transient();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, EntryKind::Point);
    EXPECT_EQ(entries[1].kind, EntryKind::Text);
    EXPECT_NEAR(entries[1].x1, surface.to_twips_x(0.6), 1e-9);
    EXPECT_NEAR(entries[1].y1, surface.to_twips_y(41.5), 1e-9);
    EXPECT_EQ(entries[1].text, "A");
    EXPECT_EQ(entries[1].font.size_points, 13.5);
    EXPECT_TRUE(entries[1].font.bold);
    // Print moves to the start of the next line, below the one just printed.
    EXPECT_DOUBLE_EQ(surface.current_x(), 0);
    // The scale runs from 50 at the top to 0 at the bottom, so a lower line has a smaller y.
    EXPECT_LT(surface.current_y(), 41.5);
}

TEST(DrawingSurface, AutoRedrawKeepsDrawingThroughRefreshAndClsWipesAll) {
    auto surface = sized(1000, 1000);
    int repaints = 0, changes = 0;
    surface.set_on_change([&](bool immediate) { immediate ? ++repaints : ++changes; });
    surface.set_draw_width(4);
    surface.line(0, 0, 10, 10);
    surface.set_auto_redraw(true);
    surface.line(0, 0, 20, 20);
    // The flag in force at the time of drawing picks the list; switching it on leaves the earlier
    // entry transient.
    EXPECT_EQ(surface.transient().size(), 1u);
    EXPECT_EQ(surface.persistent().size(), 1u);
    EXPECT_EQ(surface.transient()[0].width_px, 4);
    surface.set_auto_redraw(false);
    // Refresh drops transient entries only, and the persistent line survives although the flag is
    // off again by now.
    surface.refresh();
    EXPECT_TRUE(surface.transient().empty());
    EXPECT_EQ(surface.persistent().size(), 1u);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(changes, 2);
    surface.cls();
    EXPECT_TRUE(surface.all_entries().empty());
}

TEST(DrawingSurface, NewEntriesAreReportedOnceUntilTakenAndEverythingElseAlways) {
    auto surface = sized(1000, 1000);
    std::string reports;
    // The lists' sizes at each report, so that a report before a Refresh shows what it saw.
    surface.set_on_change([&](bool immediate) {
        reports += immediate ? "R" : "D";
        reports += std::to_string(surface.transient().size()) + " ";
    });
    surface.line(0, 0, 10, 10);
    surface.line(0, 0, 20, 20);
    surface.pset(5, 5);
    // Stays true from the first reported entry until the owner calls changes_taken; the second
    // line and the point were added silently meanwhile.
    EXPECT_TRUE(surface.growth_unreported());
    surface.changes_taken();
    EXPECT_FALSE(surface.growth_unreported());
    surface.circle(5, 5, 2);
    surface.print("A");
    surface.refresh();
    surface.line(0, 0, 1, 1);
    surface.cls();
    surface.cls();
    surface.line(0, 0, 1, 1);
    // D1 stands for the first three entries, and D4 is the circle after the changes were taken.
    // Print reports at once as D5, although the circle's report is still untaken. Refresh has
    // emptied the list before it reports R0. Both Cls calls report, even the one on an empty
    // surface, and the line after them is reported anew without changes_taken.
    EXPECT_EQ(reports, "D1 D4 D5 R0 D1 D0 D0 D1 ");
}

}  // namespace
}  // namespace surface
