// The word-bank game's window as the presenter paints it: gallows lines, button colours, the progress line.
#include <gtest/gtest.h>

#include <QApplication>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "surface/qt/offscreen.h"
#include "surface/testing/scripted_host.h"
#include "surface/testing/scripted_random.h"

namespace gallix_words::testing {
namespace {

using surface::qt::dark_pixels;
using surface::qt::pixel_of;
using surface::qt::to_qcolor;

// Builds the form directly on a scripted host and random source, then hands it to a Presenter and
// looks at the painted result. Each test loads and shows the presenter, plays a few moves on CAT
// and only then renders, because the image is a snapshot that later moves do not change.
class WindowPixelsTest : public WordBankTest {
protected:
    // Qt widgets need an application object before the first of them is made; the suite sets it up
    // once for all its tests.
    static void SetUpTestSuite() { surface::qt::ensure_offscreen_application(); }

    surface::testing::ScriptedHost host;
    surface::testing::ScriptedRandom random;
    // Built from host and random, so it is declared after both and destroyed before them.
    Form1 form{host, random};
};

TEST_F(WindowPixelsTest, GallowsButtonsAndProgressLineShowAsDesigned) {
    write_bank("CAT\r\n");
    surface::qt::Presenter presenter(form);
    ASSERT_TRUE(presenter.load());
    presenter.show();
    EXPECT_EQ(presenter.window().size(), QSize(532, 476));

    random.push(0.0f);
    ASSERT_TRUE(form.click("cmdNewGame"));
    ASSERT_TRUE(form.click("cmdLetter", 'Z' - 'A'));  // a wrong guess: the head
    ASSERT_TRUE(form.click("cmdLetter", 'A' - 'A'));
    const QImage image = surface::qt::render_window(presenter);
    const auto& picture = form.control_as<surface::PictureBox>("picGallix");
    const auto& scale = picture.surface();
    // Turns a point in the picture's own scale into widget pixels: to twips first, then 15 twips
    // to the pixel, plus 2 pixels on each axis. A point 300 twips across lands at 2 + 20 = 22.
    const auto px = [&](double x, double y) {
        return QPoint(static_cast<int>(2 + scale.to_twips_x(x) / 15), static_cast<int>(2 + scale.to_twips_y(y) / 15));
    };
    const QColor background = to_qcolor(0x00C0E0FF);
    // The post at x = 2 from the ground to the beam, the beam at y = 10, and the head around (6, 9).
    for (const QPoint at : {px(2, 5), px(4, 10), px(6, 9.5)}) {
        SCOPED_TRACE(::testing::Message() << at.x() << "," << at.y());
        // The image covers the whole window, so the point is mapped from the picture to the window
        // first. A square of 3 by 3 pixels around it allows for rounding in the conversion.
        EXPECT_GT(dark_pixels(image, QRect(presenter.widget_of(picture)->mapTo(&presenter.window(), at) - QPoint(1, 1),
                                            QSize(3, 3))),
                  0);
    }
    // A spot clear of the lines must show the plain background, so a picture painted dark all over
    // would not pass.
    EXPECT_EQ(pixel_of(presenter, image, picture, px(8, 5).x(), px(8, 5).y()), background);

    // Graphical buttons show their own colours; near a corner there is no caption.
    EXPECT_EQ(pixel_of(presenter, image, form.control("cmdNewGame"), 6, 6), to_qcolor(0x00C0FFC0));
    EXPECT_EQ(pixel_of(presenter, image, form.control("cmdExit"), 6, 6), to_qcolor(0x008080FF));
    // Index 1 is B, which has not been pressed and so is still shown.
    EXPECT_EQ(pixel_of(presenter, image, form.control("cmdLetter", 1), 4, 4), to_qcolor(0x00FFC0FF));
    // The progress line " _ A _ " is ink on the label's green.
    const auto& progress = form.control("lblProgress");
    EXPECT_EQ(pixel_of(presenter, image, progress, 2, 2), to_qcolor(0x0080FF80));
    const QPoint label = presenter.widget_of(progress)->mapTo(&presenter.window(), QPoint(0, 0));
    // Only the amount of ink is tested, not the shapes of the letters, so the check does not hang
    // on one font.
    EXPECT_GT(dark_pixels(image, QRect(label, QSize(489, 41))), 50);
}

TEST_F(WindowPixelsTest, KeysTypedOnTheWindowPlayAsClicks) {
    write_bank("CAT\r\n");
    surface::qt::Presenter presenter(form);
    ASSERT_TRUE(presenter.load());
    presenter.show();
    random.push(0.0f);
    ASSERT_TRUE(form.click("cmdNewGame"));
    surface::qt::type_key(presenter, "z");
    surface::qt::type_key(presenter, "A", Qt::ShiftModifier);
    // T is in the word, so if Alt did not stop it the caption below would end in T and the button
    // would be gone.
    surface::qt::type_key(presenter, "t", Qt::AltModifier);
    EXPECT_EQ(form.control("lblProgress").caption(), " _ A _ ");
    EXPECT_EQ(form.WrongGuesses(), 1);
    EXPECT_FALSE(presenter.widget_of(form.control("cmdLetter", 'Z' - 'A'))->isVisible());
    EXPECT_TRUE(presenter.widget_of(form.control("cmdLetter", 'T' - 'A'))->isVisible());
    // The wrong guess drew the head on the gallows.
    const auto& picture = form.control_as<surface::PictureBox>("picGallix");
    // The same conversion as in the test above, for a point near the head.
    const QPoint head(static_cast<int>(2 + picture.surface().to_twips_x(6.5) / 15),
                      static_cast<int>(2 + picture.surface().to_twips_y(9) / 15));
    const QImage image = surface::qt::render_window(presenter);
    EXPECT_GT(dark_pixels(image, QRect(presenter.widget_of(picture)->mapTo(&presenter.window(), head) - QPoint(2, 2),
                                        QSize(5, 5))),
              0);
}

}  // namespace
}  // namespace gallix_words::testing
