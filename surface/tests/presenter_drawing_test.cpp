// Drawing through the presenter: every kind of entry and picture on the screen, and the repaints that keep it as the model says.
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPushButton>
#include <QScreen>

#include "surface/tests/presenter_fixture.h"

namespace {

using namespace presenter_testing;

// Draws on a picture box or form through its surface, lets a Presenter show the window offscreen,
// and compares single pixels or whole images with what the model should give. Coordinates are in
// twips, 15 to a pixel, unless scale() has set other units, and probes inside a bordered box add 2
// px for the border. Two ways of reading back matter: render() has the window paint itself afresh
// into an image, while the on_screen lambdas grab what is already on the screen, so comparing them
// exposes a missed repaint. present() must have run before either, or before at(), since they go
// through the presenter it creates.
TEST_F(PresenterTest, LineAfterScaleLandsOnItsPixel) {
    // 300 x 150 inner px over 100 x 50 units: 3 px a unit.
    auto& box = add_box(form, 300, 150);
    present();
    box.surface().scale(0, 0, 100, 50);
    // Unit y 10 lands on inner row 30, and x from 10 to 90 spans columns 30 to 270. The probes
    // take both ends and the middle, then 3 px (one unit) above and below and 10 px beyond each
    // end, so a wrong scale, offset or length fails.
    box.surface().line(10, 10, 90, 10, colours::black);
    const QImage image = render();
    const int border = 2;
    for (int x : {30, 150, 270}) EXPECT_EQ(at(image, box, border + x, border + 30), QColor(Qt::black)) << x;
    EXPECT_EQ(at(image, box, border + 150, border + 33), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, border + 150, border + 27), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, border + 20, border + 30), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, border + 280, border + 30), to_qcolor(box_colour));
}

// With the top edge at 12, a y maps to (12 - y) * 20 px: the line at y 3 lies on row 180, and the
// upright from y 6 to 9 covers rows 120 up to 60. Rows 80 and 100 must therefore be black, while
// 130, between the two lines, and 50, above the upright, stay background. Without the flip the
// horizontal line would be on row 60.
TEST_F(PresenterTest, UpwardScaleAsTheGamesUseMapsYFromTheBottom) {
    // 240 x 240 inner px over Scale (0,12)-(12,0): 20 px a unit, y growing upwards.
    auto& box = add_box(form, 240, 240);
    present();
    box.surface().scale(0, 12, 12, 0);
    box.surface().line(3, 3, 9, 3, colours::black);
    box.surface().line(6, 6, 6, 9, colours::black);
    const QImage image = render();
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 180), QColor(Qt::black));
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 80), QColor(Qt::black));
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 100), QColor(Qt::black));
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 130), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 50), to_qcolor(box_colour));
}

// The last argument of line() turns the two points into opposite corners of a rectangle. The far
// corner belongs to the outline, so (120, 90) is ink while 121 and 91 are just outside.
TEST_F(PresenterTest, BoxIsAnOutlineThroughBothCorners) {
    auto& box = add_box(form, 200, 200);
    present();
    box.surface().line(20 * 15, 30 * 15, 120 * 15, 90 * 15, colours::black, true);
    const QImage image = render();
    struct Probe {
        int x, y;
        bool ink;
    };
    // In order: the four corners, the middle of each side, then the hollow centre and one pixel
    // beyond the right, bottom and left sides.
    for (const Probe p : {Probe{20, 30, true}, Probe{120, 90, true}, Probe{120, 30, true}, Probe{20, 90, true},
                          Probe{70, 30, true}, Probe{70, 90, true}, Probe{20, 60, true}, Probe{120, 60, true},
                          Probe{70, 60, false}, Probe{121, 60, false}, Probe{70, 91, false}, Probe{19, 60, false}}) {
        EXPECT_EQ(is_ink(at(image, box, 2 + p.x, 2 + p.y)), p.ink) << p.x << "," << p.y;
    }
}

// Centre 100 and radius 40 put the rightmost ink of the middle row at 140. One pixel of slack
// there, and the choice of row 60 or 61 at the top, allow for how the curve is rounded to pixels.
TEST_F(PresenterTest, CircleReachesItsRadiusAndIsHollow) {
    auto& box = add_box(form, 200, 200);
    present();
    box.surface().circle(100 * 15, 100 * 15, 40 * 15, colours::black);
    const QImage image = render();
    // Stays -1 when the row holds no ink at all, which then fails the check against 140 instead of
    // passing unnoticed.
    int rightmost = -1;
    for (int x = 0; x < 200; ++x)
        if (is_ink(at(image, box, 2 + x, 2 + 100))) rightmost = x;
    EXPECT_NEAR(rightmost, 140, 1);
    EXPECT_FALSE(is_ink(at(image, box, 2 + 100, 2 + 100)));
    EXPECT_FALSE(is_ink(at(image, box, 2 + 143, 2 + 100)));
    EXPECT_TRUE(is_ink(at(image, box, 2 + 100, 2 + 60)) || is_ink(at(image, box, 2 + 100, 2 + 61)));
}

// A draw width of 4 must colour 4 x 4 = 16 pixels, the one at the given point among them. The 20 x
// 20 px search area is much larger than the mark, so one drawn too big raises the count instead of
// being cut off.
TEST_F(PresenterTest, PointIsASquareOfTheDrawWidth) {
    auto& box = add_box(form, 100, 100);
    present();
    box.surface().set_draw_width(4);
    box.surface().pset(50 * 15, 50 * 15, rgb(255, 0, 0));
    const QImage image = render();
    int red = 0;
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x)
            if (at(image, box, 2 + x, 2 + y) == QColor(255, 0, 0)) ++red;
    EXPECT_EQ(red, 16);
    EXPECT_EQ(at(image, box, 2 + 50, 2 + 50), QColor(255, 0, 0));
}

TEST_F(PresenterTest, PrintedTextIsInkWithinItsMeasuredWidth) {
    auto& box = add_box(form, 300, 100);
    // The same font is read back from the surface for measure_text below, so the drawn and the
    // measured text are set in one face and size.
    box.surface().set_font(make_font("MS Sans Serif", 12));
    present();
    box.surface().set_current_x(150);
    box.surface().set_current_y(150);
    box.surface().print("Κρεμάλα");
    const TextExtent extent = measure_text(box.surface().font(), "Κρεμάλα");
    const QImage image = render();
    // Starting values that the first ink pixel replaces: left begins beyond the last column and
    // right before the first.
    int left = 1000, right = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (is_ink(at(image, box, 2 + x, 2 + y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Asserted before the widths are used: with no ink, left and right still hold their starting
    // values and the checks below would mean nothing.
    ASSERT_GE(right, 0) << "no ink";
    // Printing began at 150 twips, which is column 10, so no ink may lie to the left of it.
    EXPECT_GE(left, 10);
    const double width_px = extent.width_twips / 15;
    // The measured width includes the blank space at the sides of the letters, so the ink may be
    // narrower, down to 70 %, but no more than one pixel wider.
    EXPECT_LE(right - left + 1, width_px + 1);
    EXPECT_GE(right - left + 1, width_px * 0.7);
    // Print moved the current point down by one measured line.
    EXPECT_DOUBLE_EQ(box.surface().current_y(), 150 + extent.height_twips);
}

// Auto-redraw at the moment of drawing decides an entry's fate: the line on row 20 is made with it
// on and outlives Refresh, the one on row 60 with it off and does not. Both show until then, and
// painting the window once does not use up the passing one.
TEST_F(PresenterTest, PersistentDrawingSurvivesRefreshButTransientGoes) {
    auto& box = add_box(form, 100, 100);
    present();
    box.surface().set_auto_redraw(true);
    box.surface().line(10 * 15, 20 * 15, 90 * 15, 20 * 15, colours::black);
    box.surface().set_auto_redraw(false);
    box.surface().line(10 * 15, 60 * 15, 90 * 15, 60 * 15, colours::black);
    QImage image = render();
    EXPECT_TRUE(is_ink(at(image, box, 2 + 50, 2 + 20)));
    EXPECT_TRUE(is_ink(at(image, box, 2 + 50, 2 + 60)));

    box.surface().refresh();
    // repaint() paints at once instead of waiting for the event loop, so the box has already been
    // painted without the passing line when the image is taken.
    widget(box).repaint();
    image = render();
    EXPECT_TRUE(is_ink(at(image, box, 2 + 50, 2 + 20)));
    EXPECT_FALSE(is_ink(at(image, box, 2 + 50, 2 + 60)));

    // Auto-redraw is still off here, yet Cls must clear the persistent line too.
    box.surface().cls();
    image = render();
    EXPECT_FALSE(is_ink(at(image, box, 2 + 50, 2 + 20)));
}

// A surface reports a run of new entries once, until its presenter takes them: drawing made
// before a presenter watched, or left untaken by one that went, must not keep a new presenter
// from hearing of the next lines.
TEST_F(PresenterTest, DrawingAfterANewPresenterWatchesReachesTheScreen) {
    auto& box = add_box(form, 100, 100);
    // Reads the screen instead of calling render(), which would paint every entry afresh and so
    // hide that the presenter was never told of new drawing. Pending events are handled first so
    // that a requested repaint has taken place.
    const auto on_screen = [&] {
        QApplication::processEvents();
        QWidget& window = presenter->window();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto rows_inked = [&](const QImage& image, std::initializer_list<int> rows) {
        for (int row : rows)
            if (!is_ink(at(image, box, 2 + 50, 2 + row))) return false;
        return true;
    };
    box.surface().set_auto_redraw(true);
    form.surface().set_auto_redraw(true);
    // Drawn while no presenter exists, which leaves both surfaces with entries that nobody has
    // taken.
    box.surface().line(10 * 15, 20 * 15, 90 * 15, 20 * 15, colours::black);
    form.surface().line(200 * 15, 20 * 15, 260 * 15, 20 * 15, colours::black);
    present();
    box.surface().line(10 * 15, 40 * 15, 90 * 15, 40 * 15, colours::black);
    form.surface().line(200 * 15, 40 * 15, 260 * 15, 40 * 15, colours::black);
    QImage image = on_screen();
    EXPECT_TRUE(rows_inked(image, {20, 40}));
    // The form's own drawing is read in plain window coordinates: column 230 is the middle of its
    // lines, well clear of the box, which ends at column 124.
    EXPECT_TRUE(is_ink(image.pixelColor(230, 40)));

    // Drawn, then the presenter goes before it ever took the drawing.
    box.surface().line(10 * 15, 60 * 15, 90 * 15, 60 * 15, colours::black);
    form.surface().line(200 * 15, 60 * 15, 260 * 15, 60 * 15, colours::black);
    // No events are handled between the lines on row 60 and this call, so the old presenter is
    // destroyed with them still waiting. The new one must show them from the model and still hear
    // of row 80.
    present();
    box.surface().line(10 * 15, 80 * 15, 90 * 15, 80 * 15, colours::black);
    form.surface().line(200 * 15, 80 * 15, 260 * 15, 80 * 15, colours::black);
    image = on_screen();
    EXPECT_TRUE(rows_inked(image, {20, 40, 60, 80}));
    EXPECT_TRUE(is_ink(image.pixelColor(230, 80)));
}

// Drawing on the form is painted only where it falls; what reaches the screen must still be all of it.
TEST_F(PresenterTest, FormDrawingReachesTheScreenAndARefreshTakesThePassingDrawingAway) {
    present();
    const auto on_screen = [&] {
        QApplication::processEvents();
        QWidget& window = presenter->window();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    DrawingSurface& surface = form.surface();
    surface.set_fore_colour(colours::black);

    surface.set_auto_redraw(false);
    surface.line(40 * 15, 40 * 15, 200 * 15, 40 * 15, colours::white);
    surface.line(300 * 15, 300 * 15, 300 * 15, 400 * 15, colours::white);
    QImage image = on_screen();
    // Each line is compared with a spot 10 px to the side of it, so the check needs no exact
    // colours: a difference means that the line is there, and equality after the Refresh that it
    // has gone.
    EXPECT_NE(image.pixelColor(100, 40), image.pixelColor(100, 50));
    EXPECT_NE(image.pixelColor(300, 350), image.pixelColor(310, 350));

    surface.refresh();
    image = on_screen();
    EXPECT_EQ(image.pixelColor(100, 40), image.pixelColor(100, 50));
    EXPECT_EQ(image.pixelColor(300, 350), image.pixelColor(310, 350));

    surface.set_auto_redraw(true);
    surface.line(40 * 15, 100 * 15, 200 * 15, 100 * 15, colours::white);
    // Puts the first line on the screen before more is drawn; the image itself is not examined.
    // The next drawing falls elsewhere, and painting it must not lose this line, which is checked
    // at the end.
    image = on_screen();
    surface.line(400 * 15, 20 * 15, 400 * 15, 200 * 15, colours::white);
    surface.set_current_x(20 * 15);
    surface.set_current_y(300 * 15);
    // print() takes no colour argument, so the text comes out in the fore colour, which was black
    // until now.
    surface.set_fore_colour(colours::white);
    surface.print("WWW");
    image = on_screen();
    EXPECT_NE(image.pixelColor(100, 100), image.pixelColor(100, 110));
    EXPECT_NE(image.pixelColor(400, 100), image.pixelColor(410, 100));
    // Counts pixels that differ from the bare form at (10, 310), left of where the text starts at
    // column 20. More than 20 of the 60 x 30 px searched is enough to prove text without depending
    // on the face.
    int text_pixels = 0;
    for (int y = 300; y < 330; ++y)
        for (int x = 20; x < 80; ++x) text_pixels += image.pixelColor(x, y) != image.pixelColor(10, 310);
    EXPECT_GT(text_pixels, 20);
}

// Each change repaints only what it touched; the screen must end up just as a whole repaint
// draws the window. A wide box under new lines, an opaque label in a frame and a transparent
// one over the drawing are where a missed repaint would show; so are a frame's line under a
// label that reaches it, a button's caption beside a neighbour that goes away, and captions
// whose layout was kept from an earlier paint. Drawing is handed to the toolkit once a turn,
// so several steps draw many times in one turn: a Cls followed by more drawing than there was,
// drawing that a Refresh takes away before it was ever painted, and a click's handler drawing
// on the form and in a box.
TEST_F(PresenterTest, PartialRepaintsLeaveTheScreenAsAWholeRepaintDrawsIt) {
    auto& frame = form.add_frame("fraWord", "Λέξη", Bounds{3000, 3000, 4000, 1500});
    auto& solid = form.add_label("lblWord", "", Bounds{240, 360, 3500, 600}, -1, &frame);
    solid.set_back_colour(colours::white);
    solid.set_border_style(BorderStyle::FixedSingle);
    auto& letter = form.add_button("cmdLetter", "Α", Bounds{240, 1000, 500, 400}, -1, &frame);
    // Overlapping the first by a pixel, as the letters of a row do where they are packed tight.
    auto& next_letter = form.add_button("cmdNext", "Β", Bounds{725, 1000, 500, 400}, -1, &frame);
    // Reaches from 3600 to 4100 twips in a frame 4000 wide, so the label lies over the frame's
    // right edge. It also overlaps the end of the white label, which stops at 3740.
    auto& edge = form.add_label("lblEdge", "", Bounds{3600, 700, 500, 600}, -1, &frame);
    edge.set_transparent(true);
    auto& clear = form.add_label("lblInfo", "", Bounds{300, 300, 2400, 1500});
    clear.set_transparent(true);
    // Starts at 1000 and so covers part of the second button, which runs from 725 to 1225. When
    // that button is hidden, the strip below this transparent label has to be painted again as
    // well.
    auto& note = form.add_label("lblNote", "", Bounds{1000, 1000, 2500, 300}, -1, &frame);
    note.set_transparent(true);
    // Sits at the very top of the frame, over its caption, so a change to either one must repaint
    // both.
    auto& over_title = form.add_label("lblOverTitle", "", Bounds{150, 0, 1200, 240}, -1, &frame);
    over_title.set_transparent(true);
    auto& box = form.add_picture_box("picFigure", Bounds{300, 4800, 3000, 2000});
    box.set_back_colour(box_colour);
    DrawingSurface& figure = box.surface();
    figure.set_draw_width(3);
    auto& draw = form.add_button("cmdDraw", "Σχέδιο", Bounds{4500, 5400, 1500, 450});
    // An earlier step leaves auto-redraw off in the box, so the handler turns it on to make its
    // drawing there persistent. The form is drawn on both before and after the box and the label,
    // which mixes the sources of repaints within one handler.
    draw.on_click = [&] {
        form.surface().line(3600, 4800, 3600, 6600, colours::black);
        form.surface().line(3600, 4800, 4200, 4800, colours::black);
        figure.set_auto_redraw(true);
        figure.line(150, 1650, 2700, 1650, colours::black);
        figure.circle(2400, 600, 200, colours::black);
        solid.set_caption("ΑΒΓ*");
        form.surface().line(4200, 4800, 4200, 5100, colours::black);
    };
    present();
    const auto on_screen = [&] {
        // Handling one event can queue another, such as a repaint, so the queue is run several
        // times before the screen is read.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QWidget& window = presenter->window();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    DrawingSurface& surface = form.surface();
    surface.set_draw_width(4);
    surface.line(150, 150, 2850, 2700, colours::black, true);
    // Checks the starting state, so that a failure in the steps can be put down to the step.
    // render() paints into an image of its own and does not mend the screen, so a stale area stays
    // visible to the comparison.
    EXPECT_EQ(on_screen(), render());

    // The steps build on one another and their order matters: captions replace earlier ones, and a
    // mode such as auto-redraw stays as one step left it until another sets it. A step moved or
    // removed changes what the later ones test.
    const std::vector<std::function<void()>> steps = {
        [&] { solid.set_caption("Α**Ω"); },
        [&] { clear.set_caption("Έχετε 7 προσπάθειες"); },
        [&] { surface.line(1500, 600, 1500, 1800, colours::white); },
        [&] { solid.set_caption("ΑΒ*Ω"); },
        [&] { surface.line(2850, 1200, 4500, 1200, colours::white); },
        [&] { clear.set_caption("Έχετε ακόμη 6 προσπάθειες!"); },
        [&] { surface.circle(1500, 450, 150, colours::white); },
        [&] { letter.set_enabled(false); },
        [&] { note.set_caption("Λάθος"); },
        [&] { over_title.set_caption("·"); },
        [&] { frame.set_caption("Ζητούμενη Λέξη"); },
        [&] { figure.line(100, 100, 2500, 1500, colours::black, true); },
        [&] { figure.line(1000, 300, 1000, 1700, colours::white); },
        [&] { figure.circle(1800, 800, 300, colours::white); },
        [&] {
            figure.cls();
            figure.refresh();
        },
        [&] {
            figure.line(200, 200, 900, 200, colours::black);
            figure.line(200, 400, 2700, 400, colours::black);
        },
        [&] {
            // From here the box's drawing is passing: this line must appear over the persistent
            // ones and go again with the Refresh in the next step. The mode stays off until the
            // button's handler turns it on.
            figure.set_auto_redraw(false);
            figure.line(200, 1200, 2700, 1200, colours::white);
        },
        [&] { figure.refresh(); },
        [&] { next_letter.set_visible(false); },
        [&] { letter.set_caption("Ω"); },
        [&] { letter.set_enabled(true); },
        [&] { edge.set_caption("Ναι όχι"); },
        [&] { clear.set_caption("Μια πρόταση πολύ μεγάλη για να χωρέσει σε μία μόνο γραμμή του πλαισίου"); },
        [&] { clear.set_enabled(false); },
        [&] { clear.set_caption("Έχετε ακόμη 5 προσπάθειες!"); },
        [&] { solid.set_caption("ΑΒΓΩ"); },
        [&] { frame.set_bounds(Bounds{3000, 3000, 3900, 1600}); },
        [&] { edge.set_caption("Ναι"); },
        [&] { note.set_caption("Σωστό"); },
        [&] {
            surface.set_draw_width(4);
            surface.line(600, 3900, 2400, 4200, colours::white, true);
            surface.line(4500, 150, 4500, 2400, colours::white);
        },
        [&] { surface.line(300, 2850, 2700, 2850, colours::black); },
        [&] {
            surface.line(4800, 3900, 7500, 3900, colours::black);
            surface.cls();
            for (int i = 0; i < 12; ++i) surface.line(4800, 150 + 300 * i, 7500, 150 + 300 * i, colours::white);
        },
        [&] {
            surface.line(300, 6900, 7500, 6900, colours::white);
            surface.refresh();
            surface.line(7200, 150, 7200, 3000, colours::white);
        },
        [&] { dynamic_cast<QPushButton&>(widget(draw)).click(); },
        [&] {
            figure.cls();
            // Each line is 250 twips lower and 200 longer than the one before, from y 150 to 1400
            // and right end 1500 to 2500, so the entries cover different areas. The handler left
            // auto-redraw on, so they must outlast the Refreshes that follow.
            for (int i = 0; i < 6; ++i) figure.line(150, 150 + 250 * i, 1500 + 200 * i, 150 + 250 * i, colours::white);
        },
        [&] {
            figure.set_auto_redraw(false);
            figure.line(150, 1800, 2700, 150, colours::black);
            figure.line(150, 150, 2700, 1800, colours::black);
            figure.refresh();
        },
        [&] {
            figure.line(2700, 150, 2700, 1800, colours::black);
            // Only the box is refreshed in this step. Its passing line goes before it was painted,
            // but the form's line, drawn in the same turn, must still arrive.
            surface.line(4500, 4200, 7500, 4200, colours::white);
            figure.refresh();
        },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The screen is compared after every step, not just at the end, since a later repaint
        // could cover up an area that an earlier step left stale. The number in the message counts
        // from 0.
        steps[i]();
        EXPECT_EQ(on_screen(), render()) << "after step " << i;
    }
}

// A handler's changes reach the widgets once, when it returns; each property a handler can change
// must then be on the screen as a whole repaint draws it, and a control changed more than once
// must show its last state. A property set to what it already was, or changed and changed back,
// leaves the screen as it was.
TEST_F(PresenterTest, PropertiesChangedInAHandlerReachTheScreenInTheirLastState) {
    auto& frame = form.add_frame("fraWord", "Λέξη", Bounds{3000, 3000, 4000, 1500});
    auto& inner = form.add_label("lblInner", "ΑΒ", Bounds{240, 360, 3500, 600}, -1, &frame);
    inner.set_back_colour(colours::white);
    auto& word = form.add_label("lblWord", "Α**Ω", Bounds{300, 300, 2400, 600});
    word.set_back_colour(colours::white);
    word.set_fore_colour(colours::black);
    auto& letter = form.add_button("cmdLetter", "Α", Bounds{300, 1200, 600, 450});
    auto& box = form.add_picture_box("picFigure", Bounds{300, 4800, 3000, 2000});
    box.set_back_colour(box_colour);
    auto& ground = form.add_line("linGround", 3300, 2400, 6600, 2400);
    auto& go = form.add_button("cmdGo", "Go", Bounds{4500, 6300, 1500, 450});
    std::function<void()> change;
    // The handler is set once and looks up change at each click, so the loop can swap in a case's
    // action without touching the button. Clicking while change is empty would throw.
    go.on_click = [&] { change(); };
    present();
    const auto on_screen = [&] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QWidget& window = presenter->window();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool shows = true;  // whether the screen must differ from before
    };
    // The cases share one window and run in order, and those marked false rely on it: "changed and
    // changed back" ends on the caption that the case before it set, and "colour set to what it
    // was" on the red set earlier. Reordering would turn an expected no-change into a visible one.
    const Case cases[] = {
        {"caption", [&] { word.set_caption("ΑΒ*Ω"); }},
        {"caption twice", [&] { word.set_caption(""); word.set_caption("ΑΒΓΩ"); }},
        {"caption changed and changed back", [&] { word.set_caption(""); word.set_caption("ΑΒΓΩ"); }, false},
        {"label back colour", [&] { word.set_back_colour(rgb(255, 255, 0)); }},
        {"label fore colour", [&] { word.set_fore_colour(rgb(255, 0, 0)); }},
        {"label font", [&] { word.set_font(make_font("MS Sans Serif", 18, true)); }},
        {"label alignment", [&] { word.set_alignment(Alignment::Right); }},
        {"label border", [&] { word.set_border_style(BorderStyle::FixedSingle); }},
        {"label transparency", [&] { word.set_transparent(true); }},
        {"colour set to what it was", [&] { word.set_fore_colour(rgb(255, 0, 0)); }, false},
        {"colour changed and changed back",
         [&] { word.set_fore_colour(colours::white); word.set_fore_colour(rgb(255, 0, 0)); }, false},
        {"label in a frame", [&] { inner.set_back_colour(rgb(0, 255, 255)); }},
        {"button caption", [&] { letter.set_caption("Ω"); }},
        {"button style and colour",
         [&] { letter.set_back_colour(rgb(0, 255, 0)); letter.set_style(ButtonStyle::Graphical); }},
        {"button fore colour", [&] { letter.set_fore_colour(rgb(0, 0, 255)); }},
        {"button font", [&] { letter.set_font(make_font("MS Sans Serif", 12, true)); }},
        {"button disabled", [&] { letter.set_enabled(false); }},
        {"button moved", [&] { letter.set_bounds(Bounds{1200, 1200, 600, 450}); }},
        {"button hidden and shown and hidden",
         [&] { letter.set_visible(false); letter.set_visible(true); letter.set_visible(false); }},
        {"button shown", [&] { letter.set_visible(true); }},
        {"frame caption", [&] { frame.set_caption("Ζητούμενη Λέξη"); }},
        {"frame colour", [&] { frame.set_back_colour(rgb(192, 192, 255)); }},
        {"frame moved", [&] { frame.set_bounds(Bounds{3150, 3000, 4000, 1500}); }},
        {"picture box colour", [&] { box.set_back_colour(rgb(255, 192, 192)); }},
        {"picture box border", [&] { box.set_border_style(BorderStyle::None); }},
        {"line colour", [&] { ground.set_border_colour(rgb(255, 0, 0)); }},
        {"line width", [&] { ground.set_border_width(3); }},
        {"line ends within the same box", [&] { ground.set_ends(3300, 2400 + 45, 6600, 2400 + 45); }},
        {"line moved", [&] { ground.set_ends(3300, 1500, 6600, 1800); }},
        {"line hidden", [&] { ground.set_visible(false); }},
        {"label hidden", [&] { word.set_visible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken after pending events have been handled, so it holds the finished result of the
        // previous case and any difference later comes from this one.
        const QImage before = on_screen();
        change = c.change;
        // click() runs the handler before it returns, so the changes are made inside a real click.
        // The cast to a reference throws if the control's widget is not a push button.
        dynamic_cast<QPushButton&>(widget(go)).click();
        const QImage after = on_screen();
        // Tells a change that had no effect from one that worked: without it, a property that the
        // presenter ignores would be missing from both after and render() and still compare equal.
        EXPECT_EQ(after != before, c.shows);
        EXPECT_EQ(after, render());
    }
}

TEST_F(PresenterTest, PictureIsDrawnAtNaturalSizeInsideTheBorder) {
    QImage red(10, 8, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QByteArray bytes;
    // The buffer writes the PNG straight into bytes, which lives to the end of the test and so
    // outlasts the picture's use in the render below.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    auto& box = add_box(form, 100, 100);
    box.set_picture(Image{reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()), 10, 8});
    present();
    // Runs on row 4 from column 5 to 50, across the picture's right edge at column 10, so the
    // probe at column 7 has both the picture and the line beneath it.
    box.surface().line(5 * 15, 4 * 15, 50 * 15, 4 * 15, colours::black);
    const QImage image = render();
    // The picture's first and last pixels, (0, 0) and (9, 7), are red, and the next column, 10,
    // and row, 8, are already background. A picture stretched to the 100 x 100 px area would be
    // red there too.
    EXPECT_EQ(at(image, box, 2, 2), QColor(255, 0, 0));
    EXPECT_EQ(at(image, box, 2 + 9, 2 + 7), QColor(255, 0, 0));
    EXPECT_EQ(at(image, box, 2 + 10, 2 + 2), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, 2 + 2, 2 + 8), to_qcolor(box_colour));
    // Drawing lies over the picture.
    EXPECT_EQ(at(image, box, 2 + 7, 2 + 4), QColor(Qt::black));
    // The sunken border: shadow outside at the top-left, highlight at the bottom-right.
    EXPECT_EQ(at(image, box, 0, 50), to_qcolor(colours::system(16)));
    EXPECT_EQ(at(image, box, 1, 50), to_qcolor(colours::system(21)));
    // The widget is 104 px wide, 100 inside and 2 of border on each side, so 103 is its last
    // column.
    EXPECT_EQ(at(image, box, 103, 50), to_qcolor(colours::system(20)));
}

// Without a border the drawing starts at the widget's own corner, so the probes carry no 2-px
// offset. The draw width is left as it comes, and the point must then cover a single pixel: (1, 0)
// is already background.
TEST_F(PresenterTest, BorderlessPictureBoxDrawsFromItsCorner) {
    auto& box = add_box(form, 100, 100);
    box.set_border_style(BorderStyle::None);
    present();
    box.surface().pset(0, 0, colours::black);
    const QImage image = render();
    EXPECT_EQ(at(image, box, 0, 0), QColor(Qt::black));
    EXPECT_EQ(at(image, box, 1, 0), to_qcolor(box_colour));
}

}  // namespace
