// The framed game's figure as the desktop shows it: the window rendered offscreen and read pixel by pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>

#include "gallix_frames/form1.h"
#include "gallix_frames/tests/word_folder_fixture.h"
#include "surface/forms/colour.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/presenter.h"
#include "surface/testing/scripted_random.h"

namespace gallix_frames::testing {
namespace {

class SilentHost final : public surface::Host {
public:
    void message_box(const std::string&, const std::string&, surface::MessageIcon) override { ++boxes; }
    std::string input_box(const std::string&, const std::string&, const std::string&) override { return {}; }
    int boxes = 0;
};

const QColor window_colour = [] {
    const surface::Rgb rgb = surface::resolve(surface::colours::system(19));
    return QColor(rgb.red, rgb.green, rgb.blue);
}();
const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);

// The 750 x 609-pixel client area spans (-500, 500)-(500, -500).
QPoint pixel_at(double x, double y) {
    return QPoint(static_cast<int>((x + 500) * 0.75), static_cast<int>((500 - y) * 0.609));
}

class FigureOnScreen : public WordFolderTest {
protected:
    static void SetUpTestSuite() { surface::qt::ensure_offscreen_application(); }

    FigureOnScreen() : window(host, random, m_folder) {
        write_lines({"καλος"});
        presenter = std::make_unique<surface::qt::Presenter>(window);
        presenter->load();
        presenter->show();
        QApplication::processEvents();
    }

    QImage render() { return surface::qt::render_window(*presenter); }
    QColor at(const QImage& image, QPoint p, int dx = 0, int dy = 0) { return image.pixelColor(p.x() + dx, p.y() + dy); }

    SilentHost host;
    surface::testing::ScriptedRandom random;
    Form1 window;
    std::unique_ptr<surface::qt::Presenter> presenter;
};

TEST_F(FigureOnScreen, GroundIsGreenAndHeadIsABlueRing) {
    ASSERT_EQ(render().size(), QSize(750, 609));
    ASSERT_TRUE(window.click("Run"));
    const QPoint ground = pixel_at(-300, 0);
    const QPoint head = pixel_at(-200, 300);
    QImage image = render();
    EXPECT_EQ(at(image, ground), window_colour) << "nothing is drawn before the first wrong guess";

    for (const char* wrong : {"B", "G", "D"}) ASSERT_TRUE(window.click(wrong));
    image = render();
    // The ground is a box 10 units (6 pixels) high drawn 4 pixels wide: two green edges.
    EXPECT_EQ(at(image, ground), green);
    EXPECT_EQ(at(image, pixel_at(-300, -10)), green);
    EXPECT_EQ(at(image, pixel_at(-470, -5)), green);
    EXPECT_EQ(at(image, pixel_at(-300, 20)), window_colour);
    // Radius 20 units is 15 pixels across.
    EXPECT_EQ(at(image, head, 15, 0), blue);
    EXPECT_EQ(at(image, head, -15, 0), blue);
    EXPECT_EQ(at(image, head, 0, 15), blue);
    EXPECT_EQ(at(image, head), window_colour) << "the head is hollow";
    EXPECT_EQ(at(image, head, 20, 0), window_colour);

    // A new game's repaint wipes the figure.
    ASSERT_TRUE(window.click("Run"));
    image = render();
    EXPECT_EQ(at(image, ground), window_colour);
    EXPECT_EQ(at(image, head, 15, 0), window_colour);
    EXPECT_EQ(host.boxes, 0);
}

TEST_F(FigureOnScreen, KeysTypedOnTheWindowPlayAsClicks) {
    // Space presses Run, which has the focus; then a Greek small letter, a Latin key and a
    // shifted Greek capital: three wrong guesses, which draw the ground and the head.
    surface::qt::type_key(*presenter, " ");
    ASSERT_TRUE(window.gameActive());
    surface::qt::type_key(*presenter, QString::fromUtf8("β"));
    surface::qt::type_key(*presenter, "g");
    surface::qt::type_key(*presenter, QString::fromUtf8("Δ"), Qt::ShiftModifier);
    EXPECT_EQ(window.wrongGuesses(), 3);
    for (const char* name : {"B", "G", "D"}) EXPECT_FALSE(presenter->widget_of(window.control(name))->isEnabled()) << name;
    const QImage image = render();
    EXPECT_EQ(at(image, pixel_at(-300, 0)), green);
    EXPECT_EQ(at(image, pixel_at(-200, 300), 15, 0), blue);
    EXPECT_EQ(host.boxes, 0);
}

}  // namespace
}  // namespace gallix_frames::testing
