// Clicks and keys through the presenter: buttons, letter keys, labels and pictures, and where the focus goes.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>

#include "surface/tests/presenter_fixture.h"
#include "surface/forms/letter_keys.h"

namespace {

using namespace presenter_testing;

// Drives the presenter with button clicks, mouse events and key events, and checks that the
// model's handlers run and that model and widgets agree on the focus. A test adds controls to the
// form, hangs counting handlers on them, calls present() and then acts on the widgets, which are
// looked up through the presenter and so exist only after that call. The handlers capture local
// counters by reference, and those counters are the evidence.
TEST_F(PresenterTest, ButtonClickReachesTheModel) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    int clicks = 0;
    button.on_click = [&] { ++clicks; };
    present();
    auto& push = dynamic_cast<QPushButton&>(widget(button));
    push.click();
    EXPECT_EQ(clicks, 1);
    // Changed in the model while the window is up. The second click must add nothing, so the count
    // stays at 1.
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
    // Return is the main key and Enter the one on the keypad; Qt gives them separate codes, so
    // each needs its own turn.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Counting from here makes each key worth exactly one click, whether the button acts on
        // the press or the release. Acting on both would give two.
        const int before = clicks;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r");
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r");
        QApplication::sendEvent(&push, &press);
        QApplication::sendEvent(&push, &release);
        EXPECT_EQ(clicks, before + 1) << key;
    }
    // No keys were assigned to this button, so a plain letter must leave the count at the 3 made
    // by the loop.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&push, &letter);
    EXPECT_EQ(clicks, 3);
}

TEST_F(PresenterTest, ATypedLetterClicksItsButtonWhereverTheFocusIs) {
    auto& frame = form.add_frame("Frame1", "Letters", Bounds{150, 900, 3000, 1500});
    auto& alpha = form.add_button("A", "Α", Bounds{150, 300, 750, 450}, -1, &frame);
    auto& go = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 450});
    auto& picture = form.add_picture_box("picBox", Bounds{3300, 150, 1500, 1500});
    form.set_keys(keys::greek_letter(U'Α'), alpha);
    int letters = 0, goes = 0;
    alpha.on_click = [&] { ++letters; };
    go.on_click = [&] { ++goes; };
    present();
    // One typed key: where the focus is, what is typed and how, and the number of clicks the
    // letter button must get.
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
        // Undoes the setup of the row before. Otherwise the row that hides the frame could pass
        // merely because the button was still disabled.
        alpha.set_enabled(true);
        frame.set_visible(true);
        widget(*c.focus).setFocus();
        c.setup();
        // Only this counter starts afresh for each row. The other one is never reset here, so its
        // zero covers all the rows so far.
        letters = 0;
        surface::qt::type_key(*presenter, c.text, c.held, c.auto_repeat);
        EXPECT_EQ(letters, c.letters);
        EXPECT_EQ(goes, 0) << "a letter never presses the focused button";
    }
    // Space keeps pressing the focused button, and the window's focus follows a letter's click.
    frame.set_visible(true);
    // The last row moved nothing to the letter button, but the focus is set again so that the
    // space has a known target.
    widget(go).setFocus();
    surface::qt::type_key(*presenter, " ");
    EXPECT_EQ(goes, 1);
    letters = 0;
    surface::qt::type_key(*presenter, "a");
    EXPECT_EQ(letters, 1);
    // The focus was on the other button when the letter was typed, so the click itself must have
    // moved it.
    EXPECT_EQ(presenter->window().focusWidget(), &widget(alpha));
}

TEST_F(PresenterTest, LabelAndPictureClicksReachTheModel) {
    auto& label = form.add_label("lblWord", "x", Bounds{150, 150, 1500, 750});
    auto& box = add_box(form, 50, 50);
    int label_clicks = 0, box_clicks = 0;
    label.on_click = [&] { ++label_clicks; };
    box.on_click = [&] { ++box_clicks; };
    present();
    // A plain QWidget has no click(), so these two get a mouse press and release instead.
    for (QWidget* target : {&widget(label), &widget(box)}) click_by_mouse(*target);
    EXPECT_EQ(label_clicks, 1);
    EXPECT_EQ(box_clicks, 1);
}

TEST_F(PresenterTest, FocusStartsOnTheModelsAndTabFollowsTabIndex) {
    auto& first = form.add_button("cmdFirst", "1", Bounds{150, 150, 1500, 450});
    auto& second = form.add_button("cmdSecond", "2", Bounds{150, 750, 1500, 450});
    auto& third = form.add_button("cmdThird", "3", Bounds{150, 1350, 1500, 450});
    // Against the order added, which is the toolkit's own tab order.
    first.set_tab_index(1);
    // The order asked for is first 1, third 2, second 3. From the first, three Tabs reach the
    // third, the second and then wrap round to the first.
    second.set_tab_index(3);
    third.set_tab_index(2);
    present();
    presenter->window().activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(form.focused(), &first);
    EXPECT_EQ(presenter->window().focusWidget(), &widget(first));

    const std::vector<const Control*> expected{&third, &second, &first};
    for (const Control* next : expected) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The focused widget is asked for anew on each round, since the Tab before has moved it.
        QApplication::sendEvent(presenter->window().focusWidget(), &tab);
        QApplication::processEvents();
        EXPECT_EQ(presenter->window().focusWidget(), &widget(*next));
        EXPECT_EQ(form.focused(), next) << "the model follows the focus";
    }
}

TEST_F(PresenterTest, FocusSetByAHandlerMovesTheWidgetFocus) {
    auto& go = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 450});
    auto& target = form.add_button("cmdTarget", "T", Bounds{150, 750, 1500, 450});
    // The handler moves the focus in the model alone; the widget focus has to follow without a key
    // or mouse event on the target.
    go.on_click = [&] { form.set_focus(&target); };
    present();
    dynamic_cast<QPushButton&>(widget(go)).click();
    EXPECT_EQ(presenter->window().focusWidget(), &widget(target));
}

}  // namespace
