// The board game's drawings as the desktop shows them: pixels of the rope, the yellow halo and a printed letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <QColor>
#include <QImage>
#include <QPoint>

#include "gallix_board/form1.h"
#include "gallix_board/tests/word_folder_fixture.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/presenter.h"
#include "surface/forms/random_source.h"
#include "surface/testing/scripted_host.h"
#include "surface/testing/scripted_random.h"

namespace gallix_board::testing {
namespace {

using surface::qt::is_ink;

bool is_yellow(const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() < 100; }

// Picture boxes carry a 2-px border around their drawing area.
constexpr int border_px = 2;

class BoardPresenterTest : public WordFolderTest {
protected:
    static void SetUpTestSuite() { surface::qt::ensure_offscreen_application(); }

    void SetUp() override {
        WordFolderTest::SetUp();
        write_lines({"Ζωη"});
        window = std::make_unique<Form1>(host, random);
        presenter = std::make_unique<surface::qt::Presenter>(*window);
        ASSERT_TRUE(presenter->load());
        presenter->show();
        ASSERT_TRUE(window->click("Command2"));
        ASSERT_EQ(window->word(), "Ζωη");
    }
    void TearDown() override {
        presenter.reset();
        window.reset();
        WordFolderTest::TearDown();
    }

    QImage render() {
        return surface::qt::render_window(*presenter);
    }
    // The window pixel of a point given in a picture's user coordinates.
    QPoint pixel_of(const char* picture, double x, double y) {
        const auto& box = window->control_as<surface::PictureBox>(picture);
        const QPoint origin = presenter->widget_of(box)->mapTo(&presenter->window(), QPoint(0, 0));
        return origin + QPoint(border_px + static_cast<int>(box.surface().to_twips_x(x) / 15),
                               border_px + static_cast<int>(box.surface().to_twips_y(y) / 15));
    }
    // Pixels of the area between two user points of a picture that pass a test.
    template <typename Test>
    int count(const QImage& image, const char* picture, double x1, double y1, double x2, double y2, Test test) {
        const QPoint a = pixel_of(picture, x1, y1), b = pixel_of(picture, x2, y2);
        int n = 0;
        for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y)
            for (int x = std::min(a.x(), b.x()); x <= std::max(a.x(), b.x()); ++x)
                if (test(image.pixelColor(x, y))) ++n;
        return n;
    }

    surface::testing::ScriptedHost host;
    surface::testing::ScriptedRandom random;
    std::unique_ptr<Form1> window;
    std::unique_ptr<surface::qt::Presenter> presenter;
};

TEST_F(BoardPresenterTest, RopeHangsFromTheBeamToTheTopOfTheHead) {
    const QImage image = render();
    // Down the rope's length, and nowhere beside it.
    for (double y : {23.8, 23.0, 22.2}) {
        SCOPED_TRACE(y);
        EXPECT_GT(count(image, "Picture1", 18.85, y, 19.15, y, is_ink), 0);
    }
    EXPECT_EQ(count(image, "Picture1", 17.5, 23.5, 18.5, 22.2, is_ink), 0);
    EXPECT_EQ(count(image, "Picture1", 19.5, 23.5, 20.5, 22.2, is_ink), 0);
    // Nothing hangs from it yet.
    EXPECT_EQ(count(image, "Picture1", 17.5, 21.5, 20.5, 18.5, is_ink), 0);
}

TEST_F(BoardPresenterTest, TheLostGameShowsAYellowHaloAboveTheHead) {
    EXPECT_EQ(count(render(), "Picture1", 0, 30, 30, 0, is_yellow), 0);
    for (const char* letter : {"Α", "Β", "Γ", "Δ", "Ε", "Θ", "Ι"}) ASSERT_TRUE(window->click(letter)) << letter;
    ASSERT_EQ(window->control("Label2").caption(), " Έχασες... ");
    const QImage image = render();
    const int near_halo = count(image, "Picture1", 16.5, 24, 21.5, 22, is_yellow);
    EXPECT_GT(near_halo, 10);
    EXPECT_EQ(count(image, "Picture1", 0, 30, 30, 0, is_yellow), near_halo) << "yellow only in the halo";
    // The halo's ends, left and right of the centre.
    EXPECT_GT(count(image, "Picture1", 16.7, 23.2, 17.3, 22.8, is_yellow), 0);
    EXPECT_GT(count(image, "Picture1", 20.7, 23.2, 21.3, 22.8, is_yellow), 0);
    // The rope has gone with the gallows: between the outer black ring (which reaches about
    // y = 23.6 here) and the beam's old place at y = 24 there is no ink on the rope's line.
    EXPECT_EQ(count(image, "Picture1", 18.85, 24.6, 19.15, 23.85, is_ink), 0);
}

TEST_F(BoardPresenterTest, AFoundLetterIsInkInItsSlotAboveTheUnderline) {
    // Slot i's letter lies right of x = 4i and below y = 6, above the underline at y = 1.
    EXPECT_EQ(count(render(), "Picture2", 4, 5.8, 7.9, 1.5, is_ink), 0);
    ASSERT_TRUE(window->click("Ζ"));
    const QImage image = render();
    EXPECT_GT(count(image, "Picture2", 4, 5.8, 7.9, 1.5, is_ink), 30);
    EXPECT_EQ(count(image, "Picture2", 8.2, 5.8, 11.9, 1.5, is_ink), 0) << "ω is not guessed yet";
    EXPECT_EQ(count(image, "Picture2", 0, 10, 3.8, 0, is_ink), 0) << "nothing left of slot 1";
    // The underline of slot 2 is still there.
    EXPECT_GT(count(image, "Picture2", 8.5, 1.2, 10.5, 0.8, is_ink), 0);
}

TEST_F(BoardPresenterTest, KeysTypedOnTheWindowGuessAsClicksDo) {
    // A Greek layout's small letter finds Ζ; the Latin key of Β is a wrong guess.
    surface::qt::type_key(*presenter, QString::fromUtf8("ζ"));
    surface::qt::type_key(*presenter, "b");
    EXPECT_EQ(window->revealedCount(), 1);
    EXPECT_EQ(window->stage(), 2);
    for (const char* letter : {"Ζ", "Β"}) EXPECT_FALSE(presenter->widget_of(window->control(letter))->isEnabled()) << letter;
    EXPECT_TRUE(presenter->widget_of(window->control("Ω"))->isEnabled());
    const QImage image = render();
    EXPECT_GT(count(image, "Picture2", 4, 5.8, 7.9, 1.5, is_ink), 30) << "Ζ is printed in its slot";
    // With Ctrl held a letter is no guess.
    surface::qt::type_key(*presenter, QString::fromUtf8("ω"), Qt::ControlModifier);
    EXPECT_EQ(window->revealedCount(), 1);
}

}  // namespace
}  // namespace gallix_board::testing
