// The presenter tests' shared fixture: a window the size of the games' own, shown offscreen and read back pixel by pixel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include "surface/forms/form.h"
#include "surface/forms/host.h"
#include "surface/testing/scripted_random.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/presenter.h"

namespace presenter_testing {

using namespace surface;
using surface::qt::dark_pixels;
using surface::qt::is_ink;
using surface::qt::Presenter;
using surface::qt::to_qcolor;
using surface::testing::ScriptedRandom;

class SilentHost final : public Host {
public:
    void message_box(const std::string& text, const std::string&, MessageIcon) override { messages.push_back(text); }
    std::string input_box(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::vector<std::string> messages;
};

constexpr Colour form_colour = rgb(0, 0, 128);
constexpr Colour box_colour = rgb(255, 255, 192);

// A 7980 x 7140-twip window (532 x 476 px), the size of the games' main windows.
class PresenterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { surface::qt::ensure_offscreen_application(); }

    PresenterTest() : form("Form1", host, random) {
        form.set_client_size(7980, 7140);
        form.set_back_colour(form_colour);
        form.set_sizable(false);
    }

    Presenter& present() {
        presenter.reset();
        presenter = std::make_unique<Presenter>(form);
        presenter->show();
        QApplication::processEvents();
        return *presenter;
    }

    QWidget& widget(const Control& control) {
        QWidget* found = presenter->widget_of(control);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    QImage render() { return presenter->window().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Pixel (x, y) of a control's widget, in window coordinates.
    QColor at(const QImage& image, const Control& control, int x, int y) {
        const QPoint origin = widget(control).mapTo(&presenter->window(), QPoint(0, 0));
        return image.pixelColor(origin.x() + x, origin.y() + y);
    }

    SilentHost host;
    ScriptedRandom random;
    Form form;
    std::unique_ptr<Presenter> presenter;
};

// A left-button press and release at (5, 5) of a widget, as the desktop delivers a click.
inline void click_by_mouse(QWidget& target) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), target.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QApplication::sendEvent(&target, &release);
}

// A picture box whose inner area is width x height px, inside a 2-px border at (20, 20) px.
inline PictureBox& add_box(Form& form, int width, int height) {
    auto& box = form.add_picture_box("picBox", Bounds{300, 300, (width + 4) * 15.0, (height + 4) * 15.0});
    box.set_back_colour(box_colour);
    return box;
}

}  // namespace presenter_testing
