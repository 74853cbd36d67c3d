// Tests of the desktop presenter: small windows rendered offscreen and read back pixel by pixel.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>

#include "surface/forms/form.h"
#include "surface/forms/host.h"
#include "surface/forms/letter_keys.h"
#include "surface/qt/desktop.h"
#include "surface/qt/fonts.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/presenter.h"
#include "surface/qt/qt_host.h"
#include "surface/qt/text_layout.h"
#include "surface/forms/random_source.h"
#include "surface/forms/runtime_error.h"

namespace {

using namespace surface;
using surface::qt::dark_pixels;
using surface::qt::is_ink;
using surface::qt::Presenter;
using surface::qt::to_qcolor;

// Shows small forms offscreen through the presenter and compares pixels, widget state, focus, exit
// codes and fonts with the model. In the PresenterTest cases a test fills the form, calls
// present() where it needs a shown window, then changes the model or sends events. render() paints
// the whole window afresh, while a screen grab shows what has really been painted, so comparing
// them finds missed repaints. This host only records messages; the HostedForm cases open real
// boxes, which a timer set beforehand must answer. Lengths are in twips, 15 to a pixel.
class SilentHost final : public Host {
public:
    // Keeps the text alone and returns at once, so a handler that reports something does not stop
    // in a modal loop and the test can read the message afterwards.
    void message_box(const std::string& text, const std::string&, MessageIcon) override { messages.push_back(text); }
    // The empty string is also what the real input box gives when it is cancelled.
    std::string input_box(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::vector<std::string> messages;
};

// A dark form and a pale box, so a probe that misses the box by a few pixels reads a plainly
// different colour.
constexpr Colour form_colour = rgb(0, 0, 128);
constexpr Colour box_colour = rgb(255, 255, 192);

// A 7980 x 7140-twip window (532 x 476 px), the size of the games' main windows.
class PresenterTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture of the suite is built, because Qt needs an application
    // object before a widget can be made.
    static void SetUpTestSuite() { surface::qt::ensure_offscreen_application(); }

    // The window is fixed in size so that the pixel positions in the tests hold; a test that needs
    // resizing turns it back on before present().
    PresenterTest() : form("Form1", host, random) {
        form.set_client_size(7980, 7140);
        form.set_back_colour(form_colour);
        form.set_sizable(false);
    }

    // The old presenter is destroyed before the new one is built; a bare assignment would build
    // the second while the first still watched the form. The form itself lives on, so its controls
    // and drawing carry over to the next presenter.
    Presenter& present() {
        presenter.reset();
        presenter = std::make_unique<Presenter>(form);
        presenter->show();
        // Lets the events queued by showing the window run, so that a test starts from a window
        // that has settled.
        QApplication::processEvents();
        return *presenter;
    }

    // Valid only after a presenter has been made. The widget belongs to the current presenter, so
    // look it up again after another present() instead of keeping the old reference.
    QWidget& widget(const Control& control) {
        QWidget* found = presenter->widget_of(control);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // grab() has the widgets paint into a pixmap of its own, so this is what a whole repaint
    // gives, whatever the screen shows at the time. The fixed format lets two images be compared
    // with ==.
    QImage render() { return presenter->window().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Pixel (x, y) of a control's widget, in window coordinates.
    QColor at(const QImage& image, const Control& control, int x, int y) {
        // Mapping through the parents makes this work for controls inside a frame too. The
        // coordinates count from the widget's outer corner: inner pixel (30, 30) of a box with a
        // 2-px border is asked for as (32, 32).
        const QPoint origin = widget(control).mapTo(&presenter->window(), QPoint(0, 0));
        return image.pixelColor(origin.x() + x, origin.y() + y);
    }

    // Order matters: the form is built from the host and the random source, so they come first,
    // and the presenter comes last so that it is destroyed before the form it shows.
    SilentHost host;
    ScriptedRandom random;
    Form form;
    std::unique_ptr<Presenter> presenter;
};

// Runs an action inside the application's event loop, as the program's events arrive, and gives
// the code the loop ended with; -1 when nothing ended it.
int exit_code_of(std::function<void()> action) {
    // A single shot of 0 ms fires as soon as the loop below runs. Quitting has to happen inside a
    // running loop, since an exit code set before exec() is lost.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, action);
    // After three seconds this ends the loop with -1, so a program that fails to quit gives a
    // failed comparison and not a test that hangs.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    start.start(0);
    guard.start(3000);
    // Both timers are locals and die on return, so a guard that has not fired cannot end the loop
    // of a later test.
    return QApplication::exec();
}

// A left-button press and release at (5, 5) of a widget, as the desktop delivers a click.
void click_by_mouse(QWidget& target) {
    // The press lists the left button as held.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // By the time of a release the button is no longer down, so the set of held buttons is empty
    // while the button that caused the event is still the left one.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), target.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the click handler has already returned when this function
    // does. A handler that opens a box therefore holds this call up until the box closes.
    QApplication::sendEvent(&target, &press);
    QApplication::sendEvent(&target, &release);
}

// A picture box whose inner area is width x height px, inside a 2-px border at (20, 20) px.
PictureBox& add_box(Form& form, int width, int height) {
    // The border takes 2 px on each side: an inner width of 100 gives 104 px, or 1560 twips. The
    // corner at 300 twips is pixel 20.
    auto& box = form.add_picture_box("picBox", Bounds{300, 300, (width + 4) * 15.0, (height + 4) * 15.0});
    box.set_back_colour(box_colour);
    return box;
}

TEST_F(PresenterTest, ClientAreaIsTheFormSizeInPixelsAndFixed) {
    form.set_caption("Κρεμάλα");
    present();
    QWidget& window = presenter->window();
    // 7980 / 15 = 532 and 7140 / 15 = 476. Equal minimum and maximum sizes are what keep the
    // window from being resized.
    EXPECT_EQ(window.size(), QSize(532, 476));
    EXPECT_EQ(window.minimumSize(), QSize(532, 476));
    EXPECT_EQ(window.maximumSize(), QSize(532, 476));
    EXPECT_EQ(render().size(), QSize(532, 476));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Κρεμάλα"));
    EXPECT_EQ(render().pixelColor(5, 5), to_qcolor(form_colour));
}

TEST_F(PresenterTest, SizableWindowReportsThePlayersResizeToTheModel) {
    // Undoes the fixture's fixed size, and must come before present() so that the window is built
    // resizable.
    form.set_sizable(true);
    present();
    presenter->window().resize(600, 500);
    QApplication::processEvents();
    // The way back from pixels to twips: 600 px become 9000 twips and 500 px become 7500.
    EXPECT_DOUBLE_EQ(form.client_width(), 600 * 15.0);
    EXPECT_DOUBLE_EQ(form.client_height(), 500 * 15.0);
    // QWIDGETSIZE_MAX is Qt's own default, so this shows that no upper limit was put on the
    // window.
    EXPECT_EQ(presenter->window().maximumSize().width(), QWIDGETSIZE_MAX);
}

TEST_F(PresenterTest, TitleButtonsFollowTheModelAndCloseStays) {
    struct Case {
        bool min, max;
    };
    // The four combinations show that each button follows its own flag and that the close button
    // is there in all of them.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        form.set_title_buttons(c.min, c.max);
        // A new presenter for each combination, so the flags are those its window was built with.
        present();
        const Qt::WindowFlags flags = presenter->window().windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.min) << c.min << c.max;
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.max) << c.min << c.max;
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    }
}

TEST_F(PresenterTest, CentreScreenPlacesTheWindowInTheMiddle) {
    form.set_start_position(StartPosition::CentreScreen);
    present();
    const QRect screen = presenter->window().screen()->availableGeometry();
    const QPoint centre = presenter->window().geometry().center();
    // A pixel of slack, because QRect::center rounds down: a width of 532 starting at 0 has its
    // centre at 265, not 266.
    EXPECT_NEAR(centre.x(), screen.center().x(), 1);
    EXPECT_NEAR(centre.y(), screen.center().y(), 1);
}

TEST_F(PresenterTest, CaptionChangeAfterShowRetitlesTheWindow) {
    present();
    form.set_caption("Νέο παιχνίδι");
    // Read without turning the event loop, so a caption set outside a handler has to reach the
    // window at once.
    EXPECT_EQ(presenter->window().windowTitle(), QString::fromUtf8("Νέο παιχνίδι"));
}

TEST_F(PresenterTest, LineAfterScaleLandsOnItsPixel) {
    // 300 x 150 inner px over 100 x 50 units: 3 px a unit.
    auto& box = add_box(form, 300, 150);
    present();
    // Set after the window is shown, so the new units must apply to the lines that follow on a
    // live presenter.
    box.surface().scale(0, 0, 100, 50);
    box.surface().line(10, 10, 90, 10, colours::black);
    const QImage image = render();
    const int border = 2;
    // y = 10 units is row 30, and x runs from 10 to 90 units, columns 30 to 270. Both end columns
    // are probed, so the line must include its last pixel.
    for (int x : {30, 150, 270}) EXPECT_EQ(at(image, box, border + x, border + 30), QColor(Qt::black)) << x;
    // Three pixels, or one unit, below and above the line must be blank, as must the columns 10 px
    // beyond either end.
    EXPECT_EQ(at(image, box, border + 150, border + 33), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, border + 150, border + 27), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, border + 20, border + 30), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, border + 280, border + 30), to_qcolor(box_colour));
}

TEST_F(PresenterTest, UpwardScaleAsTheGamesUseMapsYFromTheBottom) {
    // 240 x 240 inner px over Scale (0,12)-(12,0): 20 px a unit, y growing upwards.
    auto& box = add_box(form, 240, 240);
    present();
    // The top is given as 12 and the bottom as 0, so row = (12 - y) * 20.
    box.surface().scale(0, 12, 12, 0);
    // y = 3 lands on row (12 - 3) * 20 = 180; without the flip it would be on row 60.
    box.surface().line(3, 3, 9, 3, colours::black);
    // From y = 6 to y = 9 is rows 120 down to 60 in column 120, with the ends given from the lower
    // to the higher.
    box.surface().line(6, 6, 6, 9, colours::black);
    const QImage image = render();
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 180), QColor(Qt::black));
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 80), QColor(Qt::black));
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 100), QColor(Qt::black));
    // Row 130 is in the gap between the two lines, and row 50 is above the upper end at 60, so
    // neither line may run too far.
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 130), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, 2 + 120, 2 + 50), to_qcolor(box_colour));
}

TEST_F(PresenterTest, BoxIsAnOutlineThroughBothCorners) {
    auto& box = add_box(form, 200, 200);
    present();
    // No scale was set, so the units are twips and 15 of them make a pixel. The last argument asks
    // for a box with these two points as opposite corners, here (20, 30) and (120, 90).
    box.surface().line(20 * 15, 30 * 15, 120 * 15, 90 * 15, colours::black, true);
    const QImage image = render();
    // A pixel inside the picture box and whether the outline should cover it.
    struct Probe {
        int x, y;
        bool ink;
    };
    // The four corners and the middle of each side are inked. The centre is blank, so the box is
    // not filled, and so are columns 19 and 121 and row 91, just outside the sides.
    for (const Probe p : {Probe{20, 30, true}, Probe{120, 90, true}, Probe{120, 30, true}, Probe{20, 90, true},
                          Probe{70, 30, true}, Probe{70, 90, true}, Probe{20, 60, true}, Probe{120, 60, true},
                          Probe{70, 60, false}, Probe{121, 60, false}, Probe{70, 91, false}, Probe{19, 60, false}}) {
        EXPECT_EQ(is_ink(at(image, box, 2 + p.x, 2 + p.y)), p.ink) << p.x << "," << p.y;
    }
}

TEST_F(PresenterTest, CircleReachesItsRadiusAndIsHollow) {
    auto& box = add_box(form, 200, 200);
    present();
    // Centre (100, 100) and radius 40 in pixels, so the right edge should fall at column 140 and
    // the top at row 60.
    box.surface().circle(100 * 15, 100 * 15, 40 * 15, colours::black);
    const QImage image = render();
    int rightmost = -1;
    // Walks the whole row through the centre and keeps the last inked column, which measures the
    // radius without naming the exact edge pixel.
    for (int x = 0; x < 200; ++x)
        if (is_ink(at(image, box, 2 + x, 2 + 100))) rightmost = x;
    EXPECT_NEAR(rightmost, 140, 1);
    EXPECT_FALSE(is_ink(at(image, box, 2 + 100, 2 + 100)));
    // Three pixels beyond the radius, further than the rounding allowed above.
    EXPECT_FALSE(is_ink(at(image, box, 2 + 143, 2 + 100)));
    // The top edge may be rounded to either of two rows, so ink in one of them is enough.
    EXPECT_TRUE(is_ink(at(image, box, 2 + 100, 2 + 60)) || is_ink(at(image, box, 2 + 100, 2 + 61)));
}

TEST_F(PresenterTest, PointIsASquareOfTheDrawWidth) {
    auto& box = add_box(form, 100, 100);
    present();
    // Set before the point is drawn; a width of 4 should give a 4 x 4 square.
    box.surface().set_draw_width(4);
    box.surface().pset(50 * 15, 50 * 15, rgb(255, 0, 0));
    const QImage image = render();
    int red = 0;
    // The window of 20 x 20 px is much larger than the point, so a square that is too big is
    // counted too. Only pure red counts, which means softened edges would bring the total below
    // 16.
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x)
            if (at(image, box, 2 + x, 2 + y) == QColor(255, 0, 0)) ++red;
    EXPECT_EQ(red, 16);
    EXPECT_EQ(at(image, box, 2 + 50, 2 + 50), QColor(255, 0, 0));
}

TEST_F(PresenterTest, PrintedTextIsInkWithinItsMeasuredWidth) {
    auto& box = add_box(form, 300, 100);
    box.surface().set_font(make_font("MS Sans Serif", 12));
    present();
    // 150 twips is 10 px, so no ink may lie left of column 10.
    box.surface().set_current_x(150);
    box.surface().set_current_y(150);
    box.surface().print("Κρεμάλα");
    // Measured with the surface's own font, so that the drawn ink and the size given to programs
    // can be held against each other.
    const TextExtent extent = measure_text(box.surface().font(), "Κρεμάλα");
    const QImage image = render();
    // Starting values outside the box: any ink lowers the first and raises the second, and right
    // staying at -1 means that nothing was printed.
    int left = 1000, right = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (is_ink(at(image, box, 2 + x, 2 + y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Stops the test here, since a width worked out from the starting values would mean nothing.
    ASSERT_GE(right, 0) << "no ink";
    EXPECT_GE(left, 10);
    const double width_px = extent.width_twips / 15;
    // One pixel over is allowed for rounding. Letters have blank space at their sides, so the ink
    // may be narrower than the measure, but not under 70 percent of it.
    EXPECT_LE(right - left + 1, width_px + 1);
    EXPECT_GE(right - left + 1, width_px * 0.7);
    // Print moved the current point down by one measured line.
    EXPECT_DOUBLE_EQ(box.surface().current_y(), 150 + extent.height_twips);
}

TEST_F(PresenterTest, PersistentDrawingSurvivesRefreshButTransientGoes) {
    auto& box = add_box(form, 100, 100);
    present();
    // With auto redraw on, the line at row 20 is kept by the surface; the one drawn at row 60 with
    // it off is passing. Both show until the next refresh.
    box.surface().set_auto_redraw(true);
    box.surface().line(10 * 15, 20 * 15, 90 * 15, 20 * 15, colours::black);
    box.surface().set_auto_redraw(false);
    box.surface().line(10 * 15, 60 * 15, 90 * 15, 60 * 15, colours::black);
    QImage image = render();
    EXPECT_TRUE(is_ink(at(image, box, 2 + 50, 2 + 20)));
    EXPECT_TRUE(is_ink(at(image, box, 2 + 50, 2 + 60)));

    // Refresh drops the passing drawing and keeps the persistent one.
    box.surface().refresh();
    // repaint() paints straight away and does not wait for the event loop.
    widget(box).repaint();
    image = render();
    EXPECT_TRUE(is_ink(at(image, box, 2 + 50, 2 + 20)));
    EXPECT_FALSE(is_ink(at(image, box, 2 + 50, 2 + 60)));

    // Cls removes the persistent line as well, though auto redraw is off at this moment.
    box.surface().cls();
    image = render();
    EXPECT_FALSE(is_ink(at(image, box, 2 + 50, 2 + 20)));
}

// A surface reports a run of new entries once, until its presenter takes them: drawing made
// before a presenter watched, or left untaken by one that went, must not keep a new presenter
// from hearing of the next lines.
TEST_F(PresenterTest, DrawingAfterANewPresenterWatchesReachesTheScreen) {
    auto& box = add_box(form, 100, 100);
    // Reads what has been painted on the screen so far. render() would not do here: it paints
    // everything anew and would hide an update that never came.
    const auto on_screen = [&] {
        QApplication::processEvents();
        QWidget& window = presenter->window();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Column 50 is in the middle of the lines, which run from 10 to 90, so one probe for each row
    // tells whether its line is there.
    const auto rows_inked = [&](const QImage& image, std::initializer_list<int> rows) {
        for (int row : rows)
            if (!is_ink(at(image, box, 2 + 50, 2 + row))) return false;
        return true;
    };
    box.surface().set_auto_redraw(true);
    form.surface().set_auto_redraw(true);
    // Drawn while no presenter exists yet, so the first one has to pick these lines up when it
    // starts.
    box.surface().line(10 * 15, 20 * 15, 90 * 15, 20 * 15, colours::black);
    form.surface().line(200 * 15, 20 * 15, 260 * 15, 20 * 15, colours::black);
    present();
    box.surface().line(10 * 15, 40 * 15, 90 * 15, 40 * 15, colours::black);
    // The form's own surface gets the same treatment as the box, since both report their drawing
    // to the presenter.
    form.surface().line(200 * 15, 40 * 15, 260 * 15, 40 * 15, colours::black);
    QImage image = on_screen();
    EXPECT_TRUE(rows_inked(image, {20, 40}));
    // Column 230 is the middle of the form's lines, which run from 200 to 260.
    EXPECT_TRUE(is_ink(image.pixelColor(230, 40)));

    // Drawn, then the presenter goes before it ever took the drawing.
    box.surface().line(10 * 15, 60 * 15, 90 * 15, 60 * 15, colours::black);
    form.surface().line(200 * 15, 60 * 15, 260 * 15, 60 * 15, colours::black);
    // No event loop turn has run since the lines at row 60 were drawn, so the old presenter is
    // destroyed with them still untaken.
    present();
    box.surface().line(10 * 15, 80 * 15, 90 * 15, 80 * 15, colours::black);
    form.surface().line(200 * 15, 80 * 15, 260 * 15, 80 * 15, colours::black);
    image = on_screen();
    // Row 80 is the line whose report could be lost; the other three show that the new presenter
    // also draws what was there before it.
    EXPECT_TRUE(rows_inked(image, {20, 40, 60, 80}));
    EXPECT_TRUE(is_ink(image.pixelColor(230, 80)));
}

// Drawing on the form is painted only where it falls; what reaches the screen must still be all of it.
TEST_F(PresenterTest, FormDrawingReachesTheScreenAndARefreshTakesThePassingDrawingAway) {
    present();
    // Grabs the screen after the pending events, so only painting that was really asked for can
    // show up.
    const auto on_screen = [&] {
        QApplication::processEvents();
        QWidget& window = presenter->window();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    DrawingSurface& surface = form.surface();
    surface.set_fore_colour(colours::black);

    // What follows is passing drawing, which the refresh below must take away.
    surface.set_auto_redraw(false);
    // One long horizontal and one long vertical line, far apart, so each needs its own area
    // painted.
    surface.line(40 * 15, 40 * 15, 200 * 15, 40 * 15, colours::white);
    surface.line(300 * 15, 300 * 15, 300 * 15, 400 * 15, colours::white);
    QImage image = on_screen();
    // Compared with a pixel 10 px to the side, which holds the background, so the check does not
    // depend on the form's colour.
    EXPECT_NE(image.pixelColor(100, 40), image.pixelColor(100, 50));
    EXPECT_NE(image.pixelColor(300, 350), image.pixelColor(310, 350));

    // Both lines must vanish from the screen, so the areas they covered have to be painted again.
    surface.refresh();
    image = on_screen();
    EXPECT_EQ(image.pixelColor(100, 40), image.pixelColor(100, 50));
    EXPECT_EQ(image.pixelColor(300, 350), image.pixelColor(310, 350));

    // From here the drawing is kept, and it arrives in two separate turns of the event loop.
    surface.set_auto_redraw(true);
    surface.line(40 * 15, 100 * 15, 200 * 15, 100 * 15, colours::white);
    // Puts the first kept line on the screen before the rest is drawn; the later painting must
    // then leave it in place.
    image = on_screen();
    surface.line(400 * 15, 20 * 15, 400 * 15, 200 * 15, colours::white);
    // Text is placed by the current point: pixel (20, 300).
    surface.set_current_x(20 * 15);
    surface.set_current_y(300 * 15);
    surface.set_fore_colour(colours::white);
    surface.print("WWW");
    image = on_screen();
    EXPECT_NE(image.pixelColor(100, 100), image.pixelColor(100, 110));
    EXPECT_NE(image.pixelColor(400, 100), image.pixelColor(410, 100));
    // Counts pixels unlike the blank one at (10, 310), left of the text. More than 20 of the 60 x
    // 30 px means that letters were painted, without depending on their shape.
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
    // An opaque label with a border, so an update has to restore its own background and edge.
    auto& solid = form.add_label("lblWord", "", Bounds{240, 360, 3500, 600}, -1, &frame);
    solid.set_back_colour(colours::white);
    solid.set_border_style(BorderStyle::FixedSingle);
    auto& letter = form.add_button("cmdLetter", "Α", Bounds{240, 1000, 500, 400}, -1, &frame);
    // Overlapping the first by a pixel, as the letters of a row do where they are packed tight.
    auto& next_letter = form.add_button("cmdNext", "Β", Bounds{725, 1000, 500, 400}, -1, &frame);
    // 3600 + 500 = 4100 twips is past the frame's width of 4000, so this label covers the frame's
    // right-hand line and its text is painted over it.
    auto& edge = form.add_label("lblEdge", "", Bounds{3600, 700, 500, 600}, -1, &frame);
    edge.set_transparent(true);
    // Lies over the area where the form is drawn on, so a new caption has to bring the form's
    // lines back behind it.
    auto& clear = form.add_label("lblInfo", "", Bounds{300, 300, 2400, 1500});
    clear.set_transparent(true);
    // Starts at 1000 while the second letter button ends at 725 + 500 = 1225, so they overlap and
    // hiding the button uncovers part of this label.
    auto& note = form.add_label("lblNote", "", Bounds{1000, 1000, 2500, 300}, -1, &frame);
    note.set_transparent(true);
    // At the very top of the frame, over the start of its caption.
    auto& over_title = form.add_label("lblOverTitle", "", Bounds{150, 0, 1200, 240}, -1, &frame);
    over_title.set_transparent(true);
    auto& box = form.add_picture_box("picFigure", Bounds{300, 4800, 3000, 2000});
    box.set_back_colour(box_colour);
    DrawingSurface& figure = box.surface();
    // Wider than one pixel, so an update that covered only the line's ideal path would leave its
    // edges unpainted.
    figure.set_draw_width(3);
    auto& draw = form.add_button("cmdDraw", "Σχέδιο", Bounds{4500, 5400, 1500, 450});
    // Mixes the form's surface, a box's surface and a label, and comes back to the form at the
    // end, so all of them must reach the screen from one handler.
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
    // Several turns, because work queued by one turn of the loop is only carried out in a later
    // one.
    const auto on_screen = [&] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QWidget& window = presenter->window();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    DrawingSurface& surface = form.surface();
    surface.set_draw_width(4);
    surface.line(150, 150, 2850, 2700, colours::black, true);
    // render() paints into its own pixmap and does not mend the screen, so a stale area stays
    // visible in the comparison.
    EXPECT_EQ(on_screen(), render());

    // The steps run in this order and build on each other, as when a label's next caption replaces
    // the one before it. Moving a step changes what the later ones test.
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
            // Clears the box and refreshes it within one turn, with nothing drawn after.
            figure.cls();
            figure.refresh();
        },
        [&] {
            // The first drawing after the clear: the earlier lines must not come back with it.
            figure.line(200, 200, 900, 200, colours::black);
            figure.line(200, 400, 2700, 400, colours::black);
        },
        [&] {
            // Left off afterwards, so the white line is passing and the next step's refresh has to
            // take it off the screen.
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
            // Set again before the next shapes; their outlines are 4 px wide, so the painted area
            // must reach beyond their corner points.
            surface.set_draw_width(4);
            surface.line(600, 3900, 2400, 4200, colours::white, true);
            surface.line(4500, 150, 4500, 2400, colours::white);
        },
        [&] { surface.line(300, 2850, 2700, 2850, colours::black); },
        [&] {
            // One line, a Cls and then twelve lines at y = 150 to 3450. The surface ends the turn
            // with more entries than it had before the Cls, so a growing count alone does not show
            // that it was cleared.
            surface.line(4800, 3900, 7500, 3900, colours::black);
            surface.cls();
            for (int i = 0; i < 12; ++i) surface.line(4800, 150 + 300 * i, 7500, 150 + 300 * i, colours::white);
        },
        [&] {
            // Draws on both sides of the refresh within a single turn, so the first line and the
            // last must each be treated by where they stand around it.
            surface.line(300, 6900, 7500, 6900, colours::white);
            surface.refresh();
            surface.line(7200, 150, 7200, 3000, colours::white);
        },
        [&] { dynamic_cast<QPushButton&>(widget(draw)).click(); },
        [&] {
            // By now the click above has turned auto redraw on for the box, so these six lines, at
            // y = 150 to 1400, are kept.
            figure.cls();
            for (int i = 0; i < 6; ++i) figure.line(150, 150 + 250 * i, 1500 + 200 * i, 150 + 250 * i, colours::white);
        },
        [&] {
            // Both diagonals are passing and the refresh comes in the same turn, so they must
            // never be left on the screen.
            figure.set_auto_redraw(false);
            figure.line(150, 1800, 2700, 150, colours::black);
            figure.line(150, 150, 2700, 1800, colours::black);
            figure.refresh();
        },
        [&] {
            // Auto redraw is still off for the box, so its line goes with the refresh, while the
            // form's line drawn in between must stay: one surface's refresh does not touch the
            // other.
            figure.line(2700, 150, 2700, 1800, colours::black);
            surface.line(4500, 4200, 7500, 4200, colours::white);
            figure.refresh();
        },
    };
    // Compared after each step and not only at the end, since a later repaint could cover up an
    // earlier miss. The index in the message tells which step it was.
    for (std::size_t i = 0; i < steps.size(); ++i) {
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
    // A line shape, a control that can move and change like the others and not drawing on the
    // form.
    auto& ground = form.add_line("linGround", 3300, 2400, 6600, 2400);
    auto& go = form.add_button("cmdGo", "Go", Bounds{4500, 6300, 1500, 450});
    // Filled in for each case before the click; calling it while empty would throw. Through it
    // each change is made inside a handler that the presenter runs.
    std::function<void()> change;
    go.on_click = [&] { change(); };
    present();
    const auto on_screen = [&] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QWidget& window = presenter->window();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // One change made in a handler. With shows false, the screen must be exactly as it was before.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool shows = true;  // whether the screen must differ from before
    };
    // The rows build on each other: the caption that is changed back is the one left by the row
    // before, and the red that is set again comes from the earlier fore colour row. Keep the
    // order.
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
        // Taken just before the click, so a difference can only come from this case.
        const QImage before = on_screen();
        change = c.change;
        dynamic_cast<QPushButton&>(widget(go)).click();
        const QImage after = on_screen();
        // Catches a change that never reached the screen, and also one that should have left no
        // trace.
        EXPECT_EQ(after != before, c.shows);
        // A change that shows may still be painted in part; only the comparison with a whole
        // repaint finds that.
        EXPECT_EQ(after, render());
    }
}

TEST_F(PresenterTest, PictureIsDrawnAtNaturalSizeInsideTheBorder) {
    // Smaller than the box on both sides, so that stretching or tiling it would be seen.
    QImage red(10, 8, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    auto& box = add_box(form, 100, 100);
    // The image holds a plain pointer into the bytes, which therefore have to stay alive while the
    // box uses it.
    box.set_picture(Image{reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()), 10, 8});
    present();
    // Row 4 from column 5 to 50 starts on the picture and runs beyond its right edge.
    box.surface().line(5 * 15, 4 * 15, 50 * 15, 4 * 15, colours::black);
    const QImage image = render();
    // The first and last pixels of the 10 x 8 picture are red, at (0, 0) and (9, 7) inside the
    // border.
    EXPECT_EQ(at(image, box, 2, 2), QColor(255, 0, 0));
    EXPECT_EQ(at(image, box, 2 + 9, 2 + 7), QColor(255, 0, 0));
    // Column 10 and row 8 are the first ones past the picture and show the box's own colour.
    EXPECT_EQ(at(image, box, 2 + 10, 2 + 2), to_qcolor(box_colour));
    EXPECT_EQ(at(image, box, 2 + 2, 2 + 8), to_qcolor(box_colour));
    // Drawing lies over the picture.
    EXPECT_EQ(at(image, box, 2 + 7, 2 + 4), QColor(Qt::black));
    // The sunken border: shadow outside at the top-left, highlight at the bottom-right.
    EXPECT_EQ(at(image, box, 0, 50), to_qcolor(colours::system(16)));
    // The border is two pixels deep and its inner ring has a colour of its own.
    EXPECT_EQ(at(image, box, 1, 50), to_qcolor(colours::system(21)));
    // 100 px inside and 2 px of border on each side make 104, so 103 is the outermost column on
    // the right.
    EXPECT_EQ(at(image, box, 103, 50), to_qcolor(colours::system(20)));
}

TEST_F(PresenterTest, BorderlessPictureBoxDrawsFromItsCorner) {
    auto& box = add_box(form, 100, 100);
    // The control keeps its outer size of 104 px, but the inner area now starts at its corner, so
    // the probes need no offset of 2.
    box.set_border_style(BorderStyle::None);
    present();
    box.surface().pset(0, 0, colours::black);
    const QImage image = render();
    EXPECT_EQ(at(image, box, 0, 0), QColor(Qt::black));
    // The point is one pixel wide by default, so its neighbour keeps the background.
    EXPECT_EQ(at(image, box, 1, 0), to_qcolor(box_colour));
}

TEST_F(PresenterTest, ButtonFaceFollowsItsStyle) {
    constexpr Colour green = rgb(128, 255, 128);
    struct Case {
        ButtonStyle style;
        QColor face;
    };
    // A graphical button takes the back colour it was given. A standard one ignores it and shows a
    // fixed face colour.
    for (const Case c : {Case{ButtonStyle::Graphical, to_qcolor(green)}, Case{ButtonStyle::Standard, QColor(236, 233, 216)}}) {
        // Each case has a form and presenter of its own, and the fixture's form is not shown. The
        // presenter is declared after the form, so it is destroyed first.
        Form window("Form1", host, random);
        window.set_client_size(3000, 3000);
        auto& button = window.add_button("cmdGo", "", Bounds{150, 150, 1500, 750});
        button.set_back_colour(green);
        button.set_style(c.style);
        auto& other = window.add_button("cmdOther", "", Bounds{150, 1500, 1500, 750});
        Presenter shown(window);
        shown.show();
        // Keep the focus rectangle off the button that is read.
        shown.widget_of(other)->setFocus();
        QApplication::processEvents();
        const QImage image = shown.window().grab().toImage();
        // The button lies at (10, 10) and measures 100 x 50 px. The first probe is its centre and
        // the second is near a corner but inside the bevel, so the face must be one flat colour.
        EXPECT_EQ(image.pixelColor(10 + 50, 10 + 25), c.face);
        EXPECT_EQ(image.pixelColor(10 + 10, 10 + 10), c.face);
    }
}

TEST_F(PresenterTest, LongButtonCaptionWrapsOntoAnotherLine) {
    struct Case {
        const char* caption;
        int bands;  // runs of inked rows, one a line of text
    };
    for (const Case c : {Case{"Exit", 1}, Case{"Add a new word", 2}}) {
        Form window("Form1", host, random);
        window.set_client_size(3000, 1500);
        // 1575 x 855 twips is 105 x 57 px, wide enough for the short caption on one line but not
        // for the long one.
        auto& button = window.add_button("cmdWord", c.caption, Bounds{0, 0, 1575, 855});
        button.set_style(ButtonStyle::Graphical);
        button.set_back_colour(rgb(255, 255, 192));
        button.set_font(make_font("MS Sans Serif", 12, true));
        Presenter shown(window);
        shown.show();
        const QImage image = shown.window().grab().toImage();
        // Inside the bevel only: its dark edges are not text.
        int bands = 0;
        // A band is counted when an inked row follows a blank one, so one line of text counts once
        // however many rows it covers.
        bool in_band = false;
        // Rows 4 to 52 and columns 4 to 100 leave 4 px free on each side of the 105 x 57 px
        // button.
        for (int y = 4; y < 53; ++y) {
            const bool inked = dark_pixels(image, QRect(4, y, 97, 1)) > 0;
            if (inked && !in_band) ++bands;
            in_band = inked;
        }
        EXPECT_EQ(bands, c.bands) << c.caption;
    }
}

TEST_F(PresenterTest, LabelFillsItsBackColourUnlessTransparent) {
    auto& solid = form.add_label("lblSolid", "", Bounds{150, 150, 1500, 600});
    solid.set_back_colour(rgb(255, 0, 0));
    auto& clear = form.add_label("lblClear", "", Bounds{150, 1500, 1500, 600});
    clear.set_back_colour(rgb(255, 0, 0));
    // The back colour stays set but must not be painted, so the form shows through.
    clear.set_transparent(true);
    present();
    const QImage image = render();
    // The label starts at (10, 10), so this probe is window pixel (60, 30), well inside it.
    EXPECT_EQ(at(image, solid, 50, 20), QColor(255, 0, 0));
    EXPECT_EQ(at(image, clear, 50, 20), to_qcolor(form_colour));
}

TEST_F(PresenterTest, TransparentLabelShowsTheFormsDrawingAndItsText) {
    form.surface().set_draw_width(5);
    // 1800 twips is row 120, and with a width of 5 the line covers about rows 118 to 122. The
    // label spans rows 100 to 140, so the line passes behind it.
    form.surface().line(0, 1800, 7980, 1800, rgb(0, 255, 0));
    auto& clear = form.add_label("lblClear", "WWWW", Bounds{150, 1500, 3000, 600});
    clear.set_transparent(true);
    clear.set_fore_colour(colours::black);
    clear.set_font(make_font("MS Sans Serif", 18, true));
    present();
    const QImage image = render();
    // Inside the label, which reaches to column 210, but clear of its letters: only the form's
    // line can give this green.
    EXPECT_EQ(image.pixelColor(180, 120), QColor(0, 255, 0));
    EXPECT_GT(dark_pixels(image, QRect(10, 100, 200, 40)), 0);
}

TEST_F(PresenterTest, LabelBorderIsSunkenAndTextFollowsAlignment) {
    // An alignment and the columns its text must keep to. The three ranges do not overlap, so a
    // text aligned the wrong way cannot pass.
    struct Case {
        Alignment alignment;
        int ink_from, ink_to;  // where the ink may lie across the 200-px label
    };
    for (const Case c : {Case{Alignment::Left, 0, 60}, Case{Alignment::Right, 140, 200}, Case{Alignment::Centre, 70, 130}}) {
        Form window("Form1", host, random);
        window.set_client_size(4500, 1500);
        window.set_back_colour(colours::white);
        auto& label = window.add_label("lblWord", "ΑΒΓ", Bounds{0, 0, 3000, 600});
        label.set_back_colour(colours::white);
        label.set_fore_colour(colours::black);
        label.set_alignment(c.alignment);
        label.set_border_style(BorderStyle::FixedSingle);
        Presenter shown(window);
        shown.show();
        const QImage image = shown.window().grab().toImage();
        // The label fills 200 x 40 px from the corner: column 0 is the shadow side of the sunken
        // border and column 199 the lit side.
        EXPECT_EQ(image.pixelColor(0, 20), to_qcolor(colours::system(16)));
        EXPECT_EQ(image.pixelColor(199, 20), to_qcolor(colours::system(20)));
        int first = -1, last = -1;
        // Leaves out the outermost ring of pixels, which belongs to the border and would count as
        // ink.
        for (int x = 1; x < 199; ++x)
            for (int y = 1; y < 39; ++y)
                if (is_ink(image.pixelColor(x, y))) {
                    // The columns are walked from left to right, so the first hit is the leftmost
                    // ink and the last one seen is the rightmost.
                    if (first < 0) first = x;
                    last = x;
                }
        // Without any ink both values would still be -1, and the upper limit below would pass for
        // nothing.
        ASSERT_GE(first, 0);
        EXPECT_GE(first, c.ink_from) << static_cast<int>(c.alignment);
        EXPECT_LE(last, c.ink_to) << static_cast<int>(c.alignment);
    }
}

TEST_F(PresenterTest, FixedSizeLabelsWrapAtBlanksOnly) {
    struct Case {
        const char* text;
        bool word_wrap;
        bool second_line;
    };
    // The first two rows differ only in the word wrap setting and expect the same: a label of
    // fixed size breaks its text either way.
    const Case cases[] = {
        {"ΚΑΛΗ ΤΥΧΗ ΣΤΟ ΕΠΟΜΕΝΟ", false, true},
        {"ΚΑΛΗ ΤΥΧΗ ΣΤΟ ΕΠΟΜΕΝΟ", true, true},
        {"ΚΑΛΗΤΥΧΗΣΤΟΕΠΟΜΕΝΟ", true, false},  // one word: clipped, never broken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Form window("Form1", host, random);
        window.set_client_size(4500, 3000);
        window.set_back_colour(colours::white);
        // 1200 x 1500 twips is 80 x 100 px, too narrow for the captions but tall enough for
        // several lines.
        auto& label = window.add_label("lblText", c.text, Bounds{0, 0, 1200, 1500});
        label.set_back_colour(colours::white);
        label.set_fore_colour(colours::black);
        label.set_word_wrap(c.word_wrap);
        Presenter shown(window);
        shown.show();
        const QImage image = shown.window().grab().toImage();
        // Anything past the label's 80 px is clipped.
        EXPECT_EQ(dark_pixels(image, QRect(80, 0, 200, 100)), 0);
        // Taken from the font the label is really drawn with, because the position of the second
        // line depends on it.
        const int line_height = QFontMetrics(surface::qt::to_qfont(label.font())).height();
        // Looks at a strip two lines high that begins just below the first line. Ink there means
        // that the text went on to a second line.
        EXPECT_EQ(dark_pixels(image, QRect(0, line_height + 1, 80, 2 * line_height)) > 0, c.second_line);
    }
}

TEST(TextLayout, BreaksAtBlanksAndDropsTheBlanksOfABreak) {
    surface::qt::ensure_offscreen_application();
    const QFont font = surface::qt::to_qfont(make_font("MS Sans Serif", 12));
    // Measured with two trailing blanks, so the line has room for the words and part of the run of
    // blanks after them, but not for the text that follows.
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("Made by Zemvrotas  "));
    struct Case {
        const char* text;
        QStringList lines;
    };
    // The rows show that the blanks at a break are dropped, that leading blanks are kept, that a
    // line break in the text always breaks, and that a word is not split at its hyphens even when
    // it is wider than the line.
    const Case cases[] = {
        {"Made by Zemvrotas      A.M:418362", {"Made by Zemvrotas", "A.M:418362"}},
        {"    Made by", {"    Made by"}},
        {"one\r\ntwo", {"one", "two"}},
        {"Zemvrotas-Zemvrotas-Zemvrotas", {"Zemvrotas-Zemvrotas-Zemvrotas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        // The wrapping is given bare line feeds, so a CR LF pair is turned into one first.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(surface::qt::wrap_at_blanks(font, text, width), c.lines);
    }
    // A caption a little too wide for its box is drawn a little smaller, on fewer lines.
    const QFont big = surface::qt::to_qfont(make_font("Comic Sans MS", 18, true));
    const QString caption = QString::fromUtf8("Καινούριο Παιχνίδι");
    // Six pixels less than the caption needs at full size.
    const int box = QFontMetrics(big).horizontalAdvance(caption) - 6;
    // The height has room for one line of the big font and 4 px more, not for two, so wrapping
    // alone cannot make the caption fit.
    const QFont fitted = surface::qt::fitting_font(big, caption, box, QFontMetrics(big).height() + 4);
    EXPECT_LT(fitted.pixelSize(), big.pixelSize());
    // In the smaller font the whole caption fits the same width on one line.
    EXPECT_EQ(surface::qt::wrap_at_blanks(fitted, caption, box).size(), 1);
    // With 20 px of width to spare and plenty of height the size must stay as it was: the font is
    // made smaller only when it has to be.
    EXPECT_EQ(surface::qt::fitting_font(big, caption, box + 20, 100).pixelSize(), big.pixelSize());
}

TEST_F(PresenterTest, LabelsLieBeneathButtonsWhateverTheOrderAdded) {
    auto& button = form.add_button("cmdGo", "", Bounds{150, 150, 1500, 750});
    button.set_style(ButtonStyle::Graphical);
    button.set_back_colour(rgb(0, 255, 0));
    // Added after the button and covering it completely, so the order of adding alone would put
    // the label on top.
    auto& label = form.add_label("lblOver", "", Bounds{0, 0, 3000, 1500});
    label.set_back_colour(rgb(255, 0, 0));
    // 450 twips is row 30, which crosses the button's rows 10 to 60.
    auto& line = form.add_line("linOver", 0, 450, 3000, 450);
    line.set_border_colour(rgb(0, 0, 255));
    line.set_border_width(3);
    present();
    const QImage image = render();
    // Both probes are on the button, one on the label's area and one on the line's row, and both
    // must show the button.
    EXPECT_EQ(image.pixelColor(40, 20), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(40, 30), QColor(0, 255, 0));
    // Outside the button the label shows, and the later line lies on the label.
    EXPECT_EQ(image.pixelColor(150, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 30), QColor(0, 0, 255));
}

TEST_F(PresenterTest, LaterAddedBoxLiesOnTopOfAnEarlierOne) {
    auto& lower = form.add_picture_box("picLower", Bounds{0, 0, 1500, 1500});
    lower.set_back_colour(rgb(255, 0, 0));
    // The boxes cover pixels 0 to 100 and 50 to 150 each way, so they share the square from 50 to
    // 100.
    auto& upper = form.add_picture_box("picUpper", Bounds{750, 750, 1500, 1500});
    upper.set_back_colour(rgb(0, 255, 0));
    present();
    const QImage image = render();
    // (75, 75) lies in the shared square and shows the later box; (25, 25) lies in the earlier box
    // alone.
    EXPECT_EQ(image.pixelColor(75, 75), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(25, 25), QColor(255, 0, 0));
}

TEST_F(PresenterTest, LineShapeIsDrawnInItsColourAndWidthOverTheFormsDrawing) {
    // Three times as wide as the shape, so the drawing shows above and below it: about rows 96 to
    // 104 against 99 to 101.
    form.surface().set_draw_width(9);
    form.surface().line(0, 1500, 7980, 1500, rgb(255, 0, 0));
    auto& line = form.add_line("linGround", 150, 1500, 3000, 1500);
    line.set_border_colour(rgb(255, 255, 0));
    line.set_border_width(3);
    present();
    const QImage image = render();
    for (int y : {99, 100, 101}) EXPECT_EQ(image.pixelColor(50, y), QColor(255, 255, 0)) << y;
    // Row 103 is past the shape's edge but still on the wide red line.
    EXPECT_EQ(image.pixelColor(50, 103), QColor(255, 0, 0));
    // The shape ends at 3000 twips, column 200, so at column 300 only the form's drawing is left.
    EXPECT_EQ(image.pixelColor(300, 100), QColor(255, 0, 0));
}

TEST_F(PresenterTest, FrameHoldsItsControlsAndShowsItsColour) {
    auto& frame = form.add_frame("fraLetters", "Γράμματα", Bounds{1500, 1500, 3000, 2250});
    frame.set_back_colour(rgb(192, 192, 255));
    // The bounds count from the frame's corner: 300 and 750 twips are 20 and 50 px, which puts the
    // button at (120, 150) in the window.
    auto& button = form.add_button("cmdA", "", Bounds{300, 750, 750, 450}, -1, &frame);
    button.set_style(ButtonStyle::Graphical);
    button.set_back_colour(rgb(0, 255, 0));
    present();
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(100 + 150, 100 + 120), QColor(192, 192, 255));
    // The middle of the button, which is 50 x 30 px: the frame's corner, the button's offset and
    // half its size.
    EXPECT_EQ(image.pixelColor(100 + 20 + 25, 100 + 50 + 15), QColor(0, 255, 0));
    EXPECT_GT(dark_pixels(image, QRect(100, 100, 200, 20)), 0) << "caption";

    frame.set_visible(false);
    // Hiding the frame leaves the button's own setting alone. It is off the screen only because
    // its parent is, and so it can come back with the frame.
    EXPECT_TRUE(button.visible());
    EXPECT_FALSE(widget(button).isVisible());
    EXPECT_EQ(render().pixelColor(100 + 20 + 25, 100 + 50 + 15), to_qcolor(form_colour));
}

TEST_F(PresenterTest, VisibleAndEnabledAreMirrored) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    auto& label = form.add_label("lblWord", "x", Bounds{150, 1500, 1500, 750});
    present();
    EXPECT_TRUE(widget(button).isVisible());
    // Set outside a handler and read straight after, so the widgets must follow without a turn of
    // the event loop.
    button.set_visible(false);
    label.set_visible(false);
    EXPECT_FALSE(widget(button).isVisible());
    EXPECT_FALSE(widget(label).isVisible());
    // Shown again before it is disabled, so that the two settings are seen to be independent: a
    // disabled button stays visible.
    button.set_visible(true);
    button.set_enabled(false);
    EXPECT_TRUE(widget(button).isVisible());
    EXPECT_FALSE(widget(button).isEnabled());
}

TEST_F(PresenterTest, PropertyChangesResyncTheWidget) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    present();
    // Fetched once, before the changes. The same widget has to take them on, so replacing it with
    // a new one would not do.
    auto& push = dynamic_cast<QPushButton&>(widget(button));
    button.set_caption("Νέα λέξη");
    button.set_bounds(Bounds{300, 450, 2250, 600});
    button.set_font(make_font("Comic Sans MS", 12, true));
    EXPECT_EQ(push.text(), QString::fromUtf8("Νέα λέξη"));
    // Twips over 15: 300, 450, 2250 and 600 become 20, 30, 150 and 40.
    EXPECT_EQ(push.geometry(), QRect(20, 30, 150, 40));
    // 12 points at 96 dots per inch is 12 * 96 / 72 = 16 px.
    EXPECT_EQ(push.font().pixelSize(), 16);
    EXPECT_TRUE(push.font().bold());
}

TEST_F(PresenterTest, ButtonClickReachesTheModel) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    int clicks = 0;
    button.on_click = [&] { ++clicks; };
    present();
    auto& push = dynamic_cast<QPushButton&>(widget(button));
    push.click();
    EXPECT_EQ(clicks, 1);
    // Disabled in the model; the widget's next click must leave the count at 1.
    button.set_enabled(false);
    push.click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PresenterTest, SpaceAndEnterOnTheFocusedButtonClickIt) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    int clicks = 0;
    button.on_click = [&] { ++clicks; };
    present();
    QWidget& push = widget(button);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Each key is measured from the count before it, so a key that clicks twice fails just as
        // one that does nothing.
        const int before = clicks;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r");
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r");
        QApplication::sendEvent(&push, &press);
        QApplication::sendEvent(&push, &release);
        EXPECT_EQ(clicks, before + 1) << key;
    }
    // This letter was given to no control, so the focused button must not take it for a click.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&push, &letter);
    EXPECT_EQ(clicks, 3);
}

TEST_F(PresenterTest, ATypedLetterClicksItsButtonWhereverTheFocusIs) {
    auto& frame = form.add_frame("Frame1", "Letters", Bounds{150, 900, 3000, 1500});
    auto& alpha = form.add_button("A", "Α", Bounds{150, 300, 750, 450}, -1, &frame);
    auto& go = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 450});
    auto& picture = form.add_picture_box("picBox", Bounds{3300, 150, 1500, 1500});
    // The rows below show what this set takes: small and capital Greek alpha and the Latin key a,
    // but not b.
    form.set_keys(keys::greek_letter(U'Α'), alpha);
    int letters = 0, goes = 0;
    alpha.on_click = [&] { ++letters; };
    go.on_click = [&] { ++goes; };
    present();
    // A typed key with its modifiers and focus, a setup to run first, and the clicks expected on
    // the letter button.
    struct Case {
        const char* name;
        const Control* focus;
        QString text;
        Qt::KeyboardModifiers held;
        bool auto_repeat;
        std::function<void()> setup;
        int letters;
    };
    const Case cases[] = {
        {"Greek small, focus on another button", &go, QString::fromUtf8("α"), Qt::NoModifier, false, [] {}, 1},
        {"Greek capital, shifted", &go, QString::fromUtf8("Α"), Qt::ShiftModifier, false, [] {}, 1},
        {"Latin key, focus on a picture box", &picture, "a", Qt::NoModifier, false, [] {}, 1},
        {"focus on the letter itself", &alpha, "a", Qt::NoModifier, false, [] {}, 1},
        {"with Ctrl", &go, "a", Qt::ControlModifier, false, [] {}, 0},
        {"with Alt", &go, "a", Qt::AltModifier, false, [] {}, 0},
        {"held down: the repeats", &go, "a", Qt::NoModifier, true, [] {}, 0},
        {"a key that stands for nothing", &go, "b", Qt::NoModifier, false, [] {}, 0},
        {"button disabled", &go, "a", Qt::NoModifier, false, [&] { alpha.set_enabled(false); }, 0},
        {"frame hidden", &go, "a", Qt::NoModifier, false, [&] { frame.set_visible(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the setup of an earlier row changed, so that each row has one reason
        // alone for its result.
        alpha.set_enabled(true);
        frame.set_visible(true);
        widget(*c.focus).setFocus();
        // Runs after the focus is set, with the button and frame both usable up to that point.
        c.setup();
        letters = 0;
        surface::qt::type_key(*presenter, c.text, c.held, c.auto_repeat);
        EXPECT_EQ(letters, c.letters);
        // This count is not reset between rows, so one stray click on the focused button would
        // fail this row and the ones after it.
        EXPECT_EQ(goes, 0) << "a letter never presses the focused button";
    }
    // Space keeps pressing the focused button, and the window's focus follows a letter's click.
    frame.set_visible(true);
    // The button in the frame may not have the focus here, or the space would go to the letter and
    // not to this button.
    widget(go).setFocus();
    surface::qt::type_key(*presenter, " ");
    EXPECT_EQ(goes, 1);
    letters = 0;
    surface::qt::type_key(*presenter, "a");
    EXPECT_EQ(letters, 1);
    EXPECT_EQ(presenter->window().focusWidget(), &widget(alpha));
}

TEST_F(PresenterTest, ButtonsLabelsAndFramesAreNamedByTheirCaptions) {
    auto& button = form.add_button("cmdNewGame", "New Game", Bounds{150, 150, 1500, 450});
    // The blanks around the letters are part of the caption, and the name must keep them.
    auto& label = form.add_label("lblProgress", " _ A _ ", Bounds{150, 750, 3000, 450});
    auto& frame = form.add_frame("Frame1", "Επιλογή Γράμματος", Bounds{150, 1350, 3000, 1500});
    auto& letter = form.add_button("A", "Α", Bounds{150, 300, 750, 450}, -1, &frame);
    auto& prompt = form.add_label("lblPrompt", "Dose nea leksi:\r\nKseni", Bounds{3300, 150, 3000, 900});
    present();
    // What a screen reader is told, through the toolkit's accessibility interface.
    const auto name_of = [&](const Control& control) {
        // Asks Qt for the object it would give to assistive tools. A missing one turns into a text
        // that no caption here equals, so the test fails and does not crash.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget(control));
        return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string("(none)");
    };
    EXPECT_EQ(name_of(button), "New Game");
    EXPECT_EQ(name_of(label), " _ A _ ");
    EXPECT_EQ(name_of(frame), "Επιλογή Γράμματος");
    EXPECT_EQ(name_of(letter), "Α");
    // A caption of two lines is read out as one: the CR LF pair becomes a single blank.
    EXPECT_EQ(name_of(prompt), "Dose nea leksi: Kseni");
    // Changed while the window is up, so a name stored when the widget was made would now be out
    // of date.
    label.set_caption(" _ AN");
    button.set_caption("Νέο Παιχνίδι");
    prompt.set_caption("Line\nand\r\nmore");
    EXPECT_EQ(name_of(label), " _ AN");
    EXPECT_EQ(name_of(button), "Νέο Παιχνίδι");
    // A lone LF and a CR LF each give one blank, not two for the pair.
    EXPECT_EQ(name_of(prompt), "Line and more");
    // A label names itself by its caption, yet tools still see it as the plain widget it is.
    QWidget plain;
    // Compared with the role of a bare QWidget, so the test does not have to name the role itself.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&widget(label))->role(),
              QAccessible::queryAccessibleInterface(&plain)->role());
}

TEST_F(PresenterTest, LabelAndPictureClicksReachTheModel) {
    auto& label = form.add_label("lblWord", "x", Bounds{150, 150, 1500, 750});
    auto& box = add_box(form, 50, 50);
    int label_clicks = 0, box_clicks = 0;
    label.on_click = [&] { ++label_clicks; };
    box.on_click = [&] { ++box_clicks; };
    present();
    // Both are plain widgets without a click() of their own, so the mouse events have to be turned
    // into a click by the presenter's side.
    for (QWidget* target : {&widget(label), &widget(box)}) click_by_mouse(*target);
    EXPECT_EQ(label_clicks, 1);
    EXPECT_EQ(box_clicks, 1);
}

TEST_F(PresenterTest, EndCommandInAClickQuitsTheEventLoopWithCodeZero) {
    auto& button = form.add_button("cmdExit", "Έξοδος", Bounds{150, 150, 1500, 750});
    bool after_end = false;
    // The flag would be set if end_program() came back to its caller; it must leave the handler at
    // once.
    button.on_click = [&] {
        end_program();
        after_end = true;
    };
    present();
    // The click is made inside a running loop, as the quit is only seen there. A result of -1
    // would mean that the guard timer had to end it.
    const int code = exit_code_of([&] { dynamic_cast<QPushButton&>(widget(button)).click(); });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(after_end);
    EXPECT_TRUE(presenter->ended());
    EXPECT_EQ(presenter->exit_code(), 0);
    // Ending the program also takes the window off the screen.
    EXPECT_FALSE(presenter->window().isVisible());
}

TEST_F(PresenterTest, NothingReachesTheModelOnceTheProgramEnded) {
    auto& exit = form.add_button("cmdExit", "Έξοδος", Bounds{150, 150, 1500, 750});
    auto& other = form.add_button("cmdOther", "Άλλο", Bounds{150, 1500, 1500, 750});
    int other_clicks = 0;
    exit.on_click = [] { end_program(); };
    other.on_click = [&] { ++other_clicks; };
    present();
    // A quit takes effect only when control is back in the loop, so the second click still happens
    // after the program has ended and the presenter has to drop it.
    const int code = exit_code_of([&] {
        dynamic_cast<QPushButton&>(widget(exit)).click();
        dynamic_cast<QPushButton&>(widget(other)).click();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(other_clicks, 0);
}

TEST_F(PresenterTest, UntrappedRuntimeErrorIsReportedThenEnds) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    // Thrown out of a handler that does not catch it, which is where the presenter has to step in.
    button.on_click = [] { throw RuntimeError(RuntimeErrorCode::FileNotFound, "File not found"); };
    present();
    // The exception must not escape into the event loop. The code is still 0, as for an ordinary
    // end.
    EXPECT_EQ(exit_code_of([&] { dynamic_cast<QPushButton&>(widget(button)).click(); }), 0);
    // Exactly one report, and an assertion, since the next line reads the first element.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("File not found"), std::string::npos);
    EXPECT_TRUE(presenter->ended());
}

TEST_F(PresenterTest, FaultOfTheProgramEndsWithCodeOne) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    // Asks for a control that was never added, a mistake in the program itself and not a run-time
    // error it could have trapped. That is why the code is 1 here and 0 in the test above.
    button.on_click = [&] { form.control("cmdMissing"); };
    present();
    EXPECT_EQ(exit_code_of([&] { dynamic_cast<QPushButton&>(widget(button)).click(); }), 1);
    EXPECT_EQ(presenter->exit_code(), 1);
}

TEST_F(PresenterTest, EndInTheLoadEventIsReportedBeforeShowing) {
    bool loaded = false;
    form.on_load = [&] {
        loaded = true;
        end_program();
    };
    // Built by hand, because present() would show the window and this test needs load() to come
    // first.
    presenter = std::make_unique<Presenter>(form);
    bool load_went_on = true;
    // load() gives false when the program ended in its load event, which tells the caller not to
    // go on.
    EXPECT_EQ(exit_code_of([&] { load_went_on = presenter->load(); }), 0);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(load_went_on);
    // Showing after the end must do nothing, even when the caller pays no heed to the result of
    // load().
    presenter->show();
    EXPECT_FALSE(presenter->window().isVisible());
}

TEST_F(PresenterTest, LoadRunsBeforeTheWindowIsShown) {
    auto& label = form.add_label("lblWord", "", Bounds{150, 150, 1500, 750});
    // Starts as true, so the test also fails if the load handler never runs.
    bool shown_during_load = true;
    form.on_load = [&] {
        shown_during_load = presenter->window().isVisible();
        label.set_caption("_ _ _");
    };
    presenter = std::make_unique<Presenter>(form);
    // Needs no event loop: nothing ends the program, so load() simply returns true.
    EXPECT_TRUE(presenter->load());
    EXPECT_FALSE(shown_during_load);
    presenter->show();
    EXPECT_TRUE(presenter->window().isVisible());
}

TEST_F(PresenterTest, ClosingTheWindowEndsTheProgram) {
    present();
    // Closing the window counts as an ordinary end, with code 0.
    EXPECT_EQ(exit_code_of([&] { presenter->window().close(); }), 0);
    EXPECT_TRUE(presenter->ended());
    EXPECT_FALSE(presenter->window().isVisible());
}

TEST_F(PresenterTest, FocusStartsOnTheModelsAndTabFollowsTabIndex) {
    auto& first = form.add_button("cmdFirst", "1", Bounds{150, 150, 1500, 450});
    auto& second = form.add_button("cmdSecond", "2", Bounds{150, 750, 1500, 450});
    auto& third = form.add_button("cmdThird", "3", Bounds{150, 1350, 1500, 450});
    // Against the order added, which is the toolkit's own tab order.
    first.set_tab_index(1);
    second.set_tab_index(3);
    // The indexes run first, third, second, so the Tabs below must go against the order in which
    // the buttons were added.
    third.set_tab_index(2);
    present();
    // Keyboard focus belongs to the active window, so the window is activated and the events run
    // before the focus is read.
    presenter->window().activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(form.focused(), &first);
    EXPECT_EQ(presenter->window().focusWidget(), &widget(first));

    // Starts at the button after the focused one; the last step shows that Tab wraps round from
    // the highest index to the lowest.
    const std::vector<const Control*> expected{&third, &second, &first};
    for (const Control* next : expected) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // Sent to whichever widget has the focus now, as the desktop would send it.
        QApplication::sendEvent(presenter->window().focusWidget(), &tab);
        QApplication::processEvents();
        EXPECT_EQ(presenter->window().focusWidget(), &widget(*next));
        EXPECT_EQ(form.focused(), next) << "the model follows the focus";
    }
}

TEST_F(PresenterTest, FocusSetByAHandlerMovesTheWidgetFocus) {
    auto& go = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 450});
    auto& target = form.add_button("cmdTarget", "T", Bounds{150, 750, 1500, 450});
    // Only the model is told of the move, from inside a handler.
    go.on_click = [&] { form.set_focus(&target); };
    present();
    dynamic_cast<QPushButton&>(widget(go)).click();
    // Read without another turn of the loop, so the widget focus must have moved by the time the
    // click returns.
    EXPECT_EQ(presenter->window().focusWidget(), &widget(target));
}

TEST_F(PresenterTest, CaptureHookSavesTheWindowAfterAClick) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("shot.png");
    // Set before the presenter is made and removed again right after. The click comes later still,
    // so the path must have been read by then, and later tests do not find the variable set.
    qputenv("GALLIX_CAPTURE", path.toUtf8());
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    button.on_click = [&] { form.set_back_colour(rgb(255, 0, 0)); };
    present();
    qunsetenv("GALLIX_CAPTURE");
    dynamic_cast<QPushButton&>(widget(button)).click();
    // The picture must already be on disk when the click returns.
    QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(532, 476));
    // The point lies outside the button, on the form. It is red only if the picture was taken
    // after the handler's change, not before.
    EXPECT_EQ(shot.pixelColor(300, 300), QColor(255, 0, 0));
}

// Greek must be drawn with real glyphs, never the empty boxes of a font that lacks them.
int missing_glyphs(const QFont& font, const QString& text, QStringList* families) {
    // The text is laid out as one line without being painted, which is enough to learn which
    // glyphs Qt picks.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    // Qt may take letters from another font when the first lacks them and then gives a run for
    // each font, so the runs name the fonts really used.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // The list is optional; pass null to get the count alone.
        if (families) families->append(run.rawFont().familyName());
        // Index 0 is the glyph that a font shows for a character it does not have.
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) ++missing;
    }
    return missing;
}

TEST_F(PresenterTest, GreekIsInkInEveryFaceTheGamesUse) {
    const QString greek = QString::fromUtf8("Κρεμάλα");
    for (const char* face : {"Comic Sans MS", "MS Sans Serif"}) {
        Form window("Form1", host, random);
        window.set_client_size(4500, 1500);
        window.set_back_colour(colours::white);
        auto& label = window.add_label("lblTitle", "Κρεμάλα", Bounds{0, 0, 4500, 1500});
        label.set_back_colour(colours::white);
        label.set_fore_colour(colours::black);
        // Large and bold, so that real letters give far more dark pixels than the limit of 50
        // below.
        label.set_font(make_font(face, 24, true));
        Presenter shown(window);
        shown.show();
        const QImage image = shown.window().grab().toImage();
        EXPECT_GT(dark_pixels(image, QRect(0, 0, 300, 100)), 50) << face;

        QStringList families;
        const QFont font = surface::qt::to_qfont(label.font());
        EXPECT_EQ(missing_glyphs(font, greek, &families), 0) << face;
        ASSERT_FALSE(families.isEmpty());
        for (const QString& family : families) {
            // Only the font chosen for the face or the program's own fallback may be used;
            // anything else would be a substitute picked by the system.
            EXPECT_TRUE(family == font.families().front() || family == surface::qt::fallback_family)
                << face << " fell back to " << family.toStdString();
            // Asks for the family on its own, at 32 px, the size of 24 points, and then checks
            // letter by letter that it holds the text.
            QFont used(family);
            used.setPixelSize(32);
            const QFontMetrics metrics(used);
            for (char32_t c : greek.toUcs4()) EXPECT_TRUE(metrics.inFontUcs4(c)) << face << " " << family.toStdString();
        }
    }
}

TEST(PresenterFonts, FacesMapToInstalledFamiliesAtNinetySixDpi) {
    surface::qt::ensure_offscreen_application();
    // This family may not be installed. The expected result follows, so the test holds on a
    // machine with or without it.
    const bool has_comic = QFontDatabase::hasFamily("Comic Neue");
    struct Case {
        const char* face;
        double points;
        QString family;
        int pixels;
    };
    // Pixels are points * 96 / 72: 8.25 gives 11, 24 gives 32, 12 gives 16, and 10 gives 13.33,
    // taken as 13. The last row is a family that keeps its own name.
    for (const Case& c : {Case{"MS Sans Serif", 8.25, "DejaVu Sans", 11},
                          Case{"Comic Sans MS", 24, has_comic ? "Comic Neue" : "DejaVu Sans", 32},
                          Case{"MS Sans Serif", 12, "DejaVu Sans", 16}, Case{"DejaVu Serif", 10, "DejaVu Serif", 13}}) {
        const QFont font = surface::qt::to_qfont(make_font(c.face, c.points, true, true));
        EXPECT_EQ(font.families().front(), c.family) << c.face;
        // The font object only says what was asked for; QFontInfo says what was found, so this
        // fails if the family is not installed.
        EXPECT_EQ(QFontInfo(font).family(), c.family) << c.face;
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.face;
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
    }
}

TEST(PresenterFonts, TextMeasureUsesTheShownFont) {
    surface::qt::ensure_offscreen_application();
    const Font font = make_font("Comic Sans MS", 24);
    // Four wide capitals against four narrow letters: a measure that took the same width for each
    // character would not reach the factor of 1.5.
    const TextExtent wide = measure_text(font, "ΜΜΜΜ");
    const TextExtent narrow = measure_text(font, "ιιιι");
    EXPECT_GT(wide.width_twips, narrow.width_twips * 1.5);
    // The expected height is worked out from the font chosen for this very text, since the letters
    // can change which font is used, and then turned into twips.
    EXPECT_DOUBLE_EQ(wide.height_twips,
                     QFontMetricsF(surface::qt::to_qfont(font, QString::fromUtf8("ΜΜΜΜ"))).height() * 15);
    EXPECT_DOUBLE_EQ(measure_text(font, "").width_twips, 0);
}

TEST(PresenterFonts, AFaceWithoutTheTextsLettersGivesWayForTheWholeText) {
    surface::qt::ensure_offscreen_application();
    const Font comic = make_font("Comic Sans MS", 14.25, true);
    // Letters that the first face holds, so it is kept.
    const QString latin = QStringLiteral("Version 1.00");
    const QString greek = QString::fromUtf8("Κρεμάλα έκδοση 1.00");
    EXPECT_EQ(surface::qt::to_qfont(comic, latin).families().front(), surface::qt::family_for("Comic Sans MS"));
    // One Greek text with Latin digits in it: the whole of it moves to the fallback, so a line is
    // not set in two faces. The list holds that family alone.
    EXPECT_EQ(surface::qt::to_qfont(comic, greek).families(), QStringList{surface::qt::fallback_family});
    // The fallback already holds every letter, so it never changes.
    EXPECT_EQ(surface::qt::to_qfont(make_font("MS Sans Serif", 12), greek).families(),
              QStringList{surface::qt::fallback_family});
}

// Each look that finds no box yet sets a timer for the next; no look holds on to itself, so
// none outlives the test.
template <typename Dialog>
void look_for_box(std::function<void(Dialog&)> act, int attempts) {
    // The cast gives null both when no box is open and when the open one is of another kind;
    // either way the search goes on.
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
        act(*dialog);
    } else if (++attempts < 200) {
        // At most 200 looks, 10 ms apart, so about two seconds; after that it gives up in silence.
        // The count is raised before it is copied into the next timer.
        QTimer::singleShot(10, [act, attempts] { look_for_box<Dialog>(act, attempts); });
    }
}

// While a box is open the presenter's own event loop is not running; a timer looks at the box.
template <typename Dialog>
void when_open(std::function<void(Dialog&)> act) {
    // Call this before the code that opens the box, because that call does not return until the
    // box is closed.
    QTimer::singleShot(0, [act] { look_for_box<Dialog>(act, 0); });
}

// A 3000 x 3000-twip form whose boxes are the desktop's own, shown over its window.
class HostedForm : public ::testing::Test {
protected:
    HostedForm() : form("Form1", host, random) {
        surface::qt::ensure_offscreen_application();
        form.set_client_size(3000, 3000);
    }

    Presenter& present() {
        // Boxes are given the window as parent before it is shown, so this has to run before a
        // handler can open one.
        presenter = std::make_unique<Presenter>(form);
        host.set_parent(&presenter->window());
        presenter->show();
        return *presenter;
    }

    // Real boxes that wait for an answer, unlike the silent host above: a test that opens one must
    // have set when_open() first.
    surface::qt::QtHost host;
    ScriptedRandom random;
    Form form;
    std::unique_ptr<Presenter> presenter;
};

TEST(PresenterHost, MessageBoxShowsTitleTextAndIcon) {
    surface::qt::ensure_offscreen_application();
    struct Case {
        MessageIcon icon;
        QMessageBox::Icon shown;
    };
    for (const Case c : {Case{MessageIcon::None, QMessageBox::NoIcon}, Case{MessageIcon::Stop, QMessageBox::Critical}}) {
        QString title, text;
        // A value that neither case expects, so a box that was never seen cannot pass.
        QMessageBox::Icon icon = QMessageBox::Warning;
        int buttons = 0;
        when_open<QMessageBox>([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = static_cast<int>(box.buttons().size());
            // Pressing the button lets message_box() return. It comes last, after everything has
            // been read from the box.
            box.button(QMessageBox::Ok)->click();
        });
        surface::qt::QtHost host;
        // The CR LF must arrive as a bare LF, and the tags must stay in the text as they were
        // written.
        host.message_box("Κέρδισες!\r\nΗ λέξη ήταν <b>ΛΥΚΟΣ</b>", "Κρεμάλα", c.icon);
        EXPECT_EQ(title, QString::fromUtf8("Κρεμάλα"));
        EXPECT_EQ(text, QString::fromUtf8("Κέρδισες!\nΗ λέξη ήταν <b>ΛΥΚΟΣ</b>"));
        EXPECT_EQ(icon, c.shown);
        EXPECT_EQ(buttons, 1);
    }
}

TEST(PresenterHost, InputBoxGivesTheTypedTextOrNothing) {
    surface::qt::ensure_offscreen_application();
    // Four ways to leave the box: with new text, by either way of giving up, and with the default
    // text untouched.
    enum class Action { Ok, Cancel, Close, KeepDefault };
    struct Case {
        Action action;
        std::string expected;
    };
    for (const Case& c : {Case{Action::Ok, "ΛΥΚΟΣ"}, Case{Action::Cancel, ""}, Case{Action::Close, ""},
                          Case{Action::KeepDefault, "ΛΕΞΗ"}}) {
        QString title, default_text;
        when_open<QDialog>([&](QDialog& dialog) {
            title = dialog.windowTitle();
            // The box is found by its parts and not by its class, so it may be any dialog with a
            // text line and a row of buttons.
            auto* edit = dialog.findChild<QLineEdit*>();
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            // Closes the box before giving up; otherwise input_box() would wait for ever and the
            // test would hang and not fail.
            if (!edit || !buttons) {
                dialog.reject();
                return;
            }
            // Read before any new text is put in, to show what the box opened with.
            default_text = edit->text();
            switch (c.action) {
            case Action::Ok:
                edit->setText(QString::fromUtf8("ΛΥΚΟΣ"));
                buttons->button(QDialogButtonBox::Ok)->click();
                break;
            case Action::Cancel:
                // Text is typed first, so the empty result shows that Cancel throws away what was
                // entered.
                edit->setText(QString::fromUtf8("ΛΥΚΟΣ"));
                buttons->button(QDialogButtonBox::Cancel)->click();
                break;
            // Closing without touching the text must give nothing too, and not the default.
            case Action::Close: dialog.close(); break;
            case Action::KeepDefault: buttons->button(QDialogButtonBox::Ok)->click(); break;
            }
        });
        surface::qt::QtHost host;
        EXPECT_EQ(host.input_box("Γράψε μια λέξη\r\nμε κεφαλαία", "Νέα λέξη", "ΛΕΞΗ"), c.expected);
        EXPECT_EQ(title, QString::fromUtf8("Νέα λέξη"));
        EXPECT_EQ(default_text, QString::fromUtf8("ΛΕΞΗ"));
    }
}

TEST_F(HostedForm, WindowTakesNoClickWhileABoxIsOpen) {
    auto& ask = form.add_button("cmdAsk", "?", Bounds{150, 150, 1500, 450});
    auto& other = form.add_button("cmdOther", "!", Bounds{150, 750, 1500, 450});
    int other_clicks = 0;
    bool modal_seen = false;
    ask.on_click = [&] { form.message_box("Περίμενε", "Κρεμάλα"); };
    other.on_click = [&] { ++other_clicks; };
    Presenter& presenter = present();
    when_open<QMessageBox>([&](QMessageBox& box) {
        // Read while the box is open; after it has closed the flag must be false again.
        modal_seen = form.modal_open();
        // click() acts on the button directly and passes by Qt's own blocking of input behind a
        // modal box, so it is the presenter that must refuse it.
        dynamic_cast<QPushButton*>(presenter.widget_of(other))->click();
        box.button(QMessageBox::Ok)->click();
    });
    // Does not return until the box has been answered by the timer above.
    dynamic_cast<QPushButton*>(presenter.widget_of(ask))->click();
    EXPECT_TRUE(modal_seen);
    EXPECT_EQ(other_clicks, 0);
    EXPECT_FALSE(form.modal_open());
    // The same click works once the box is gone, so the zero above was not a button that never
    // worked.
    dynamic_cast<QPushButton*>(presenter.widget_of(other))->click();
    EXPECT_EQ(other_clicks, 1);
}

// A handler that draws and then opens a box waits for the box before it returns; the window,
// painted by the box's event loop meanwhile, already shows what it drew, in the window and in a
// box. The handler is a label's, whose click repaints nothing of its own.
TEST_F(HostedForm, DrawingBeforeABoxShowsWhileTheBoxIsOpen) {
    form.set_back_colour(form_colour);
    auto& ask = form.add_label("lblAsk", "?", Bounds{150, 150, 1200, 450});
    auto& box = form.add_picture_box("picBox", Bounds{1500, 150, 1350, 1350});
    box.set_back_colour(box_colour);
    ask.on_click = [&] {
        // 1500 and 1800 twips are rows 100 and 120, from column 10 to 80; the probes below are at
        // column 50.
        form.surface().line(150, 1500, 1200, 1500, colours::white);
        form.surface().line(150, 1800, 1200, 1800, colours::white);
        box.surface().set_draw_width(3);
        // Row 60 inside the picture box, whose corner is at pixel (100, 10), with the 2-px border
        // to add.
        box.surface().line(150, 900, 1200, 900, colours::black);
        form.message_box("Περίμενε", "Κρεμάλα");
    };
    Presenter& presenter = present();
    // Paints the window once before the click, so that the handler's lines need a fresh paint to
    // show.
    QApplication::processEvents();
    QImage under_box;
    when_open<QMessageBox>([&](QMessageBox& dialog) {
        // Looked at from a later turn of the box's event loop, once it has had its chance to paint.
        QTimer::singleShot(50, &dialog, [&] {
            // A grab of the screen, not a new rendering, since the question is what the player
            // sees behind the box.
            QWidget& window = presenter.window();
            under_box = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            dialog.button(QMessageBox::Ok)->click();
        });
    });
    click_by_mouse(*presenter.widget_of(ask));
    // Still null if the box was never found, in which case the pixels below would mean nothing.
    ASSERT_FALSE(under_box.isNull());
    EXPECT_EQ(under_box.pixelColor(50, 100), QColor(Qt::white));
    EXPECT_EQ(under_box.pixelColor(50, 120), QColor(Qt::white));
    EXPECT_TRUE(is_ink(under_box.pixelColor(100 + 2 + 40, 10 + 2 + 60)));
    // Nothing is drawn after the box, so a whole repaint now must match what was on the screen
    // then.
    EXPECT_EQ(under_box, presenter.window().grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// The controls a handler changed before it opens a box are on the screen while the box is open,
// as the handler left them then, and what it changes after the box shows once it returns.
TEST_F(HostedForm, ControlsChangedBeforeABoxShowWhileTheBoxIsOpen) {
    form.set_back_colour(form_colour);
    auto& ask = form.add_button("cmdAsk", "?", Bounds{150, 150, 1200, 450});
    auto& word = form.add_label("lblWord", "", Bounds{150, 900, 1500, 450});
    word.set_back_colour(colours::white);
    auto& gone = form.add_button("cmdGone", "Α", Bounds{1800, 150, 600, 450});
    auto& shown = form.add_button("cmdShown", "Β", Bounds{1800, 900, 600, 450});
    // Hidden from the start, so that the handler has one control to show and one to hide.
    shown.set_visible(false);
    ask.on_click = [&] {
        word.set_caption("ΛΥΚΟΣ");
        word.set_back_colour(rgb(255, 0, 0));
        gone.set_visible(false);
        shown.set_visible(true);
        form.message_box("Περίμενε", "Κρεμάλα");
        // Runs only after the box has closed, so the label is red while it is open and green
        // afterwards.
        word.set_back_colour(rgb(0, 255, 0));
    };
    Presenter& presenter = present();
    QApplication::processEvents();
    QImage under_box;
    bool gone_hidden = false;
    bool shown_visible = false;
    when_open<QMessageBox>([&](QMessageBox& dialog) {
        // The dialog is the timer's context, so the look is dropped if the dialog goes first. The
        // delay gives its event loop time to paint.
        QTimer::singleShot(50, &dialog, [&] {
            // The widgets' state is read here besides the pixels, since by the time the click
            // returns the box is gone.
            gone_hidden = !presenter.widget_of(gone)->isVisible();
            shown_visible = presenter.widget_of(shown)->isVisible();
            QWidget& window = presenter.window();
            under_box = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            dialog.button(QMessageBox::Ok)->click();
        });
    });
    dynamic_cast<QPushButton*>(presenter.widget_of(ask))->click();
    ASSERT_FALSE(under_box.isNull());
    EXPECT_TRUE(gone_hidden);
    EXPECT_TRUE(shown_visible);
    // The label covers columns 10 to 110 and rows 60 to 90; this point is near its top right
    // corner, away from the caption.
    EXPECT_EQ(under_box.pixelColor(10 + 90, 60 + 2), QColor(255, 0, 0));
    // The middle of the hidden button, 40 x 30 px at (120, 10), where the form must show again.
    EXPECT_EQ(under_box.pixelColor(120 + 20, 10 + 15), to_qcolor(form_colour));
    EXPECT_GT(dark_pixels(under_box, QRect(10, 60, 100, 30)), 0) << "the caption";
    // Lets the change made after the box be painted before the screen is read a second time.
    QApplication::processEvents();
    QWidget& window = presenter.window();
    const QImage after = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(after.pixelColor(10 + 90, 60 + 2), QColor(0, 255, 0));
    EXPECT_EQ(after, window.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(HostedForm, WindowTakesNoKeyWhileABoxIsOpen) {
    auto& ask = form.add_button("cmdAsk", "?", Bounds{150, 150, 1500, 450});
    auto& letter = form.add_button("cmdLetter", "B", Bounds{150, 750, 1500, 450});
    form.set_keys(keys::latin_letter(U'B'), letter);
    int letters = 0;
    ask.on_click = [&] { form.message_box("Περίμενε", "Κρεμάλα"); };
    letter.on_click = [&] { ++letters; };
    Presenter& presenter = present();
    when_open<QMessageBox>([&](QMessageBox& box) {
        // Straight to the window, past the modal box that would take it on the desktop.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
        // No focus is needed: the key goes to the window itself, where letter keys are matched to
        // their buttons.
        QApplication::sendEvent(&presenter.window(), &key);
        box.button(QMessageBox::Ok)->click();
    });
    dynamic_cast<QPushButton*>(presenter.widget_of(ask))->click();
    EXPECT_EQ(letters, 0);
    // The same key clicks the button once the box is closed, so it was the box that held it back
    // and not a missing key assignment.
    surface::qt::type_key(presenter, "b");
    EXPECT_EQ(letters, 1);
}

}  // namespace
