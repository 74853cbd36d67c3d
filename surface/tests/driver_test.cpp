// The driver: clicks by name, ends, and display lists read back in user coordinates.
#include <gtest/gtest.h>

#include "surface/testing/driver.h"

namespace surface::testing {
namespace {

// A small form drives the whole path from a click by name, through the button's handler, to the
// picture's display list read back by the driver. One button draws a box and a circle under a
// scale of 30 by 30 units, and the other ends the program, after which clicks must have no effect.
class Sketch : public Form {
public:
    Sketch(Host& host, RandomSource& random) : Form("Sketch", host, random) {
        set_client_size(3000, 3000);
        auto& draw = add_button("Draw", "Draw", {0, 0, 100, 100});
        draw.on_click = [this] {
            // The picture is looked up by name when the click comes, so it may be added after this
            // handler is set.
            auto& picture = control_as<PictureBox>("Picture1").surface();
            picture.scale(0, 30, 30, 0);
            picture.line(3, 2, 9, 4, {}, true);
            picture.circle(19, 20, 2);
        };
        add_button("Quit", "Quit", {0, 0, 100, 100}).on_click = [] { end_program(); };
        add_picture_box("Picture1", {0, 0, 3060, 3060});
    }
};

TEST(Driver, ReadsDrawingBackInUserCoordinatesAndStopsAtTheEnd) {
    Driver driver = Driver::of<Sketch>();
    driver.start();
    EXPECT_TRUE(driver.click("Draw"));
    const auto drawing = driver.drawing("Picture1");
    ASSERT_EQ(drawing.size(), 2u);
    EXPECT_EQ(drawing[0].kind, EntryKind::Box);
    EXPECT_NEAR(drawing[0].x1, 3, 1e-9);
    EXPECT_NEAR(drawing[0].y2, 4, 1e-9);
    EXPECT_NEAR(drawing[1].x1, 19, 1e-9);
    EXPECT_NEAR(drawing[1].radius_x, 2, 1e-9);
    // The radius is horizontal, so it reads back as 2 vertically as well only because the picture
    // is square and both axes span 30 units.
    EXPECT_NEAR(drawing[1].radius_y, 2, 1e-9);
    EXPECT_TRUE(driver.click("Quit"));
    EXPECT_TRUE(driver.ended());
    EXPECT_FALSE(driver.click("Draw"));
    // The drawing can still be read after the end, and a count of 2 shows that the refused click
    // did not run the handler again.
    EXPECT_EQ(driver.drawing("Picture1").size(), 2u);
}

}  // namespace
}  // namespace surface::testing
