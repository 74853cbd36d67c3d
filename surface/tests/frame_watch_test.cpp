// Tests of the frame watch that start-up and response measurements rely on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "surface/qt/frame_watch.h"
#include "surface/qt/offscreen.h"

namespace {

TEST(FrameWatch, AnUpdateServedBeforeTheWindowIsOnTheScreenIsNoFrame) {
    surface::qt::ensure_offscreen_application();
    QWidget window;
    window.resize(120, 80);
    int frames = 0;
    new surface::qt::FrameWatch(window, [&frames] { ++frames; });
    // The native window exists but is not shown: an update request painted nothing.
    window.winId();
    ASSERT_NE(window.windowHandle(), nullptr);
    QEvent update(QEvent::UpdateRequest);
    QApplication::sendEvent(&window, &update);
    QApplication::processEvents();
    EXPECT_EQ(frames, 0);

    window.show();
    for (int turn = 0; turn < 50 && frames == 0; ++turn) QApplication::processEvents();
    EXPECT_TRUE(window.windowHandle()->isExposed());
    EXPECT_GE(frames, 1);

    // Once on the screen, each update request served is a frame.
    const int before = frames;
    window.update();
    for (int turn = 0; turn < 50 && frames == before; ++turn) QApplication::processEvents();
    EXPECT_GT(frames, before);
}

}  // namespace
