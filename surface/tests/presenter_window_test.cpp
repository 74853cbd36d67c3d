// The presenter's window: its size, title, buttons and place, and the program's start and end through it.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "surface/tests/presenter_fixture.h"
#include "surface/forms/runtime_error.h"

namespace {

using namespace presenter_testing;

TEST_F(PresenterTest, ClientAreaIsTheFormSizeInPixelsAndFixed) {
    form.set_caption("Κρεμάλα");
    present();
    QWidget& window = presenter->window();
    EXPECT_EQ(window.size(), QSize(532, 476));
    EXPECT_EQ(window.minimumSize(), QSize(532, 476));
    EXPECT_EQ(window.maximumSize(), QSize(532, 476));
    EXPECT_EQ(render().size(), QSize(532, 476));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Κρεμάλα"));
    EXPECT_EQ(render().pixelColor(5, 5), to_qcolor(form_colour));
}

TEST_F(PresenterTest, SizableWindowReportsThePlayersResizeToTheModel) {
    form.set_sizable(true);
    present();
    presenter->window().resize(600, 500);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(form.client_width(), 600 * 15.0);
    EXPECT_DOUBLE_EQ(form.client_height(), 500 * 15.0);
    EXPECT_EQ(presenter->window().maximumSize().width(), QWIDGETSIZE_MAX);
}

TEST_F(PresenterTest, TitleButtonsFollowTheModelAndCloseStays) {
    struct Case {
        bool min, max;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        form.set_title_buttons(c.min, c.max);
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
    EXPECT_NEAR(centre.x(), screen.center().x(), 1);
    EXPECT_NEAR(centre.y(), screen.center().y(), 1);
}

TEST_F(PresenterTest, CaptionChangeAfterShowRetitlesTheWindow) {
    present();
    form.set_caption("Νέο παιχνίδι");
    EXPECT_EQ(presenter->window().windowTitle(), QString::fromUtf8("Νέο παιχνίδι"));
}

// Runs an action inside the application's event loop, as the program's events arrive, and gives
// the code the loop ended with; -1 when nothing ended it.
int exit_code_of(std::function<void()> action) {
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    start.start(0);
    guard.start(3000);
    return QApplication::exec();
}

TEST_F(PresenterTest, EndCommandInAClickQuitsTheEventLoopWithCodeZero) {
    auto& button = form.add_button("cmdExit", "Έξοδος", Bounds{150, 150, 1500, 750});
    bool after_end = false;
    button.on_click = [&] {
        end_program();
        after_end = true;
    };
    present();
    const int code = exit_code_of([&] { dynamic_cast<QPushButton&>(widget(button)).click(); });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(after_end);
    EXPECT_TRUE(presenter->ended());
    EXPECT_EQ(presenter->exit_code(), 0);
    EXPECT_FALSE(presenter->window().isVisible());
}

TEST_F(PresenterTest, NothingReachesTheModelOnceTheProgramEnded) {
    auto& exit = form.add_button("cmdExit", "Έξοδος", Bounds{150, 150, 1500, 750});
    auto& other = form.add_button("cmdOther", "Άλλο", Bounds{150, 1500, 1500, 750});
    int other_clicks = 0;
    exit.on_click = [] { end_program(); };
    other.on_click = [&] { ++other_clicks; };
    present();
    const int code = exit_code_of([&] {
        dynamic_cast<QPushButton&>(widget(exit)).click();
        dynamic_cast<QPushButton&>(widget(other)).click();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(other_clicks, 0);
}

TEST_F(PresenterTest, UntrappedRuntimeErrorIsReportedThenEnds) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    button.on_click = [] { throw RuntimeError(RuntimeErrorCode::FileNotFound, "File not found"); };
    present();
    EXPECT_EQ(exit_code_of([&] { dynamic_cast<QPushButton&>(widget(button)).click(); }), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("File not found"), std::string::npos);
    EXPECT_TRUE(presenter->ended());
}

TEST_F(PresenterTest, FaultOfTheProgramEndsWithCodeOne) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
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
    presenter = std::make_unique<Presenter>(form);
    bool load_went_on = true;
    EXPECT_EQ(exit_code_of([&] { load_went_on = presenter->load(); }), 0);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(load_went_on);
    presenter->show();
    EXPECT_FALSE(presenter->window().isVisible());
}

TEST_F(PresenterTest, LoadRunsBeforeTheWindowIsShown) {
    auto& label = form.add_label("lblWord", "", Bounds{150, 150, 1500, 750});
    bool shown_during_load = true;
    form.on_load = [&] {
        shown_during_load = presenter->window().isVisible();
        label.set_caption("_ _ _");
    };
    presenter = std::make_unique<Presenter>(form);
    EXPECT_TRUE(presenter->load());
    EXPECT_FALSE(shown_during_load);
    presenter->show();
    EXPECT_TRUE(presenter->window().isVisible());
}

TEST_F(PresenterTest, ClosingTheWindowEndsTheProgram) {
    present();
    EXPECT_EQ(exit_code_of([&] { presenter->window().close(); }), 0);
    EXPECT_TRUE(presenter->ended());
    EXPECT_FALSE(presenter->window().isVisible());
}

TEST_F(PresenterTest, CaptureHookSavesTheWindowAfterAClick) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("shot.png");
    qputenv("GALLIX_CAPTURE", path.toUtf8());
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    button.on_click = [&] { form.set_back_colour(rgb(255, 0, 0)); };
    present();
    qunsetenv("GALLIX_CAPTURE");
    dynamic_cast<QPushButton&>(widget(button)).click();
    QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(532, 476));
    EXPECT_EQ(shot.pixelColor(300, 300), QColor(255, 0, 0));
}

}  // namespace
