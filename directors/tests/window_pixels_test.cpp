// The directors window as the presenter paints it: the pictures, a blank, a revealed letter, a strip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "directors/artwork.h"
#include "directors/frm_directors.h"
#include "directors/tests/names_fixture.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/presenter.h"
#include "surface/testing/scripted_host.h"
#include "surface/testing/scripted_random.h"

namespace directors::testing {
namespace {

class WindowPixelsTest : public NamesFileTest {
protected:
    static void SetUpTestSuite() { surface::qt::ensure_offscreen_application(); }

    QImage render() { return surface::qt::render_window(*presenter); }
    // Window pixels of an area given in the form's user coordinates (x1, y1 top-left).
    QRect area(double x1, double y1, double x2, double y2) {
        const auto& scale = form.surface();
        return QRect(QPoint(static_cast<int>(scale.to_twips_x(x1) / 15), static_cast<int>(scale.to_twips_y(y1) / 15)),
                     QPoint(static_cast<int>(scale.to_twips_x(x2) / 15), static_cast<int>(scale.to_twips_y(y2) / 15)))
            .normalized();
    }
    int ink_in(const QImage& image, const QRect& rect) { return surface::qt::dark_pixels(image, rect); }
    QColor at(const QImage& image, const char* control, int x, int y) {
        return surface::qt::pixel_of(*presenter, image, form.control(control), x, y);
    }

    surface::testing::ScriptedHost host;
    surface::testing::ScriptedRandom random;
    Frm_Directors form{host, random};
    std::unique_ptr<surface::qt::Presenter> presenter;
};

TEST_F(WindowPixelsTest, PicturesDecodeAtTheirDesignedSizes) {
    const surface::Image images[] = {artwork::photograph(), artwork::strip(1), artwork::strip(2),
                                     artwork::strip(3),     artwork::strip(4), artwork::strip(5)};
    for (const surface::Image& image : images) {
        SCOPED_TRACE(image.width_px);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(image.data, static_cast<int>(image.size), "JPG"));
        EXPECT_EQ(decoded.size(), QSize(image.width_px, image.height_px));
    }
}

TEST_F(WindowPixelsTest, BlankLetterAndFirstStripShowAsDesigned) {
    write_names(lines({"Ana Nan"}));
    presenter = std::make_unique<surface::qt::Presenter>(form);
    ASSERT_TRUE(presenter->load());
    presenter->show();
    EXPECT_EQ(presenter->window().size(), QSize(817, 678));

    QImage image = render();
    // The photograph: blue sky near its top-right corner, below the rows the window cuts off.
    const QColor sky = at(image, "Picture1", 265, 30);
    EXPECT_GT(sky.blue(), sky.red() + 60) << sky.name().toStdString();

    random.push(0.0f);
    ASSERT_TRUE(form.click("Cmd_NewGame"));
    image = render();
    // A blank under position 1, from x = 0.5 to 1.4 at y = 40, and none under the space at 4.
    EXPECT_GE(ink_in(image, area(0.5, 40.3, 1.4, 39.7)), 8);
    EXPECT_EQ(ink_in(image, area(5.1, 40.3, 5.8, 39.7)), 0);
    const QRect letter_1 = area(0.65, 41.4, 1.45, 40.4);
    EXPECT_EQ(ink_in(image, letter_1), 0);
    const QColor background = image.pixelColor(area(1, 48, 1, 48).topLeft());
    EXPECT_EQ(background, QColor(216, 228, 248));
    // Before a wrong guess the strip's place shows the window.
    EXPECT_EQ(image.pixelColor(76, 640), background);

    ASSERT_TRUE(form.click("CommandA"));
    ASSERT_TRUE(form.click("CommandZ"));
    image = render();
    // The revealed A in ink above its blank.
    EXPECT_GE(ink_in(image, letter_1), 15);
    // Pic1 shows after the first wrong guess: white ground above the orange band.
    ASSERT_TRUE(form.control("Pic1").visible());
    const QColor ground = at(image, "Pic1", 4, 6);
    EXPECT_GT(ground.red() + ground.green() + ground.blue(), 3 * 240) << ground.name().toStdString();
    const QColor band = at(image, "Pic1", 4, 390);
    EXPECT_GT(band.red(), 200) << band.name().toStdString();
    EXPECT_GT(band.red() - band.blue(), 150) << band.name().toStdString();
    EXPECT_NE(image.pixelColor(76, 640), background);
    // The other strips are still hidden.
    EXPECT_EQ(image.pixelColor(732, 640), background);
}

TEST_F(WindowPixelsTest, KeysTypedOnTheWindowPlayAsClicks) {
    write_names(lines({"Ana Nan"}));
    presenter = std::make_unique<surface::qt::Presenter>(form);
    ASSERT_TRUE(presenter->load());
    presenter->show();
    random.push(0.0f);
    ASSERT_TRUE(form.click("Cmd_NewGame"));
    surface::qt::type_key(*presenter, "a");
    surface::qt::type_key(*presenter, "Z", Qt::ShiftModifier);
    surface::qt::type_key(*presenter, "n", Qt::ControlModifier);
    EXPECT_EQ(form.revealed(), 3);
    EXPECT_EQ(form.wrongs(), 1);
    EXPECT_TRUE(presenter->widget_of(form.control("CommandN"))->isVisible());
    EXPECT_FALSE(presenter->widget_of(form.control("CommandA"))->isVisible());
    const QImage image = render();
    EXPECT_GE(ink_in(image, area(0.65, 41.4, 1.45, 40.4)), 15) << "the revealed A";
    EXPECT_TRUE(presenter->widget_of(form.control("Pic1"))->isVisible());
}

}  // namespace
}  // namespace directors::testing
