// The desktop's own message and input boxes, and what the window shows and takes while one is open.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "surface/tests/presenter_fixture.h"
#include "surface/forms/letter_keys.h"
#include "surface/qt/qt_host.h"

namespace {

using namespace presenter_testing;

// Each look that finds no box yet sets a timer for the next; no look holds on to itself, so
// none outlives the test.
template <typename Dialog>
void look_for_box(std::function<void(Dialog&)> act, int attempts) {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
        act(*dialog);
    } else if (++attempts < 200) {
        QTimer::singleShot(10, [act, attempts] { look_for_box<Dialog>(act, attempts); });
    }
}

// While a box is open the presenter's own event loop is not running; a timer looks at the box.
template <typename Dialog>
void when_open(std::function<void(Dialog&)> act) {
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
        presenter = std::make_unique<Presenter>(form);
        host.set_parent(&presenter->window());
        presenter->show();
        return *presenter;
    }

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
        QMessageBox::Icon icon = QMessageBox::Warning;
        int buttons = 0;
        when_open<QMessageBox>([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = static_cast<int>(box.buttons().size());
            box.button(QMessageBox::Ok)->click();
        });
        surface::qt::QtHost host;
        host.message_box("Κέρδισες!\r\nΗ λέξη ήταν <b>ΛΥΚΟΣ</b>", "Κρεμάλα", c.icon);
        EXPECT_EQ(title, QString::fromUtf8("Κρεμάλα"));
        EXPECT_EQ(text, QString::fromUtf8("Κέρδισες!\nΗ λέξη ήταν <b>ΛΥΚΟΣ</b>"));
        EXPECT_EQ(icon, c.shown);
        EXPECT_EQ(buttons, 1);
    }
}

TEST(PresenterHost, InputBoxGivesTheTypedTextOrNothing) {
    surface::qt::ensure_offscreen_application();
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
            auto* edit = dialog.findChild<QLineEdit*>();
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            if (!edit || !buttons) {
                dialog.reject();
                return;
            }
            default_text = edit->text();
            switch (c.action) {
            case Action::Ok:
                edit->setText(QString::fromUtf8("ΛΥΚΟΣ"));
                buttons->button(QDialogButtonBox::Ok)->click();
                break;
            case Action::Cancel:
                edit->setText(QString::fromUtf8("ΛΥΚΟΣ"));
                buttons->button(QDialogButtonBox::Cancel)->click();
                break;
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

// The text line of an input box is a single-line field: a line break in pasted text ends the
// pasted text there, and what stood after the cursor stays; the box never gives back two lines.
TEST(PresenterHost, PastedLineBreakEndsThePastedText) {
    surface::qt::ensure_offscreen_application();
    struct Case {
        const char* name;
        std::string default_text;
        int cursor;  // -1: the default text stays selected, as the box opens
        QString pasted;
        std::string expected;
        int cursor_after;
    };
    const Case cases[] = {
        {"CR LF", "", 0, QStringLiteral("dog\r\nfox"), "dog", 3},
        {"LF, twice", "", 0, QStringLiteral("dog\nfox\nemu"), "dog", 3},
        {"lone CR", "", 0, QStringLiteral("dog\rfox"), "dog", 3},
        {"paragraph separator", "", 0, QString::fromUtf8("λύκος\u2029fox"), "λύκος", 5},
        {"into the middle", "abcd", 2, QStringLiteral("dog\r\nfox"), "abdogcd", 5},
        {"over the selected default", "wolf", -1, QStringLiteral("dog\r\nfox"), "dog", 3},
        {"a break first leaves nothing", "", 0, QStringLiteral("\r\nfox"), "", 0},
        {"no break", "", 0, QStringLiteral("dog fox"), "dog fox", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int cursor_after = -1;
        when_open<QDialog>([&](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>();
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            if (!edit || !buttons) {
                dialog.reject();
                return;
            }
            if (c.cursor >= 0) edit->setCursorPosition(c.cursor);
            QGuiApplication::clipboard()->setText(c.pasted);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(edit, &press);
            cursor_after = edit->cursorPosition();
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        surface::qt::QtHost host;
        EXPECT_EQ(host.input_box("Dose nea leksi:", "Nea Leksi!", c.default_text), c.expected);
        EXPECT_EQ(cursor_after, c.cursor_after);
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
        modal_seen = form.modal_open();
        dynamic_cast<QPushButton*>(presenter.widget_of(other))->click();
        box.button(QMessageBox::Ok)->click();
    });
    dynamic_cast<QPushButton*>(presenter.widget_of(ask))->click();
    EXPECT_TRUE(modal_seen);
    EXPECT_EQ(other_clicks, 0);
    EXPECT_FALSE(form.modal_open());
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
        form.surface().line(150, 1500, 1200, 1500, colours::white);
        form.surface().line(150, 1800, 1200, 1800, colours::white);
        box.surface().set_draw_width(3);
        box.surface().line(150, 900, 1200, 900, colours::black);
        form.message_box("Περίμενε", "Κρεμάλα");
    };
    Presenter& presenter = present();
    QApplication::processEvents();
    QImage under_box;
    when_open<QMessageBox>([&](QMessageBox& dialog) {
        // Looked at from a later turn of the box's event loop, once it has had its chance to paint.
        QTimer::singleShot(50, &dialog, [&] {
            QWidget& window = presenter.window();
            under_box = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            dialog.button(QMessageBox::Ok)->click();
        });
    });
    click_by_mouse(*presenter.widget_of(ask));
    ASSERT_FALSE(under_box.isNull());
    EXPECT_EQ(under_box.pixelColor(50, 100), QColor(Qt::white));
    EXPECT_EQ(under_box.pixelColor(50, 120), QColor(Qt::white));
    EXPECT_TRUE(is_ink(under_box.pixelColor(100 + 2 + 40, 10 + 2 + 60)));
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
    shown.set_visible(false);
    ask.on_click = [&] {
        word.set_caption("ΛΥΚΟΣ");
        word.set_back_colour(rgb(255, 0, 0));
        gone.set_visible(false);
        shown.set_visible(true);
        form.message_box("Περίμενε", "Κρεμάλα");
        word.set_back_colour(rgb(0, 255, 0));
    };
    Presenter& presenter = present();
    QApplication::processEvents();
    QImage under_box;
    bool gone_hidden = false;
    bool shown_visible = false;
    when_open<QMessageBox>([&](QMessageBox& dialog) {
        QTimer::singleShot(50, &dialog, [&] {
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
    EXPECT_EQ(under_box.pixelColor(10 + 90, 60 + 2), QColor(255, 0, 0));
    EXPECT_EQ(under_box.pixelColor(120 + 20, 10 + 15), to_qcolor(form_colour));
    EXPECT_GT(dark_pixels(under_box, QRect(10, 60, 100, 30)), 0) << "the caption";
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
        QApplication::sendEvent(&presenter.window(), &key);
        box.button(QMessageBox::Ok)->click();
    });
    dynamic_cast<QPushButton*>(presenter.widget_of(ask))->click();
    EXPECT_EQ(letters, 0);
    surface::qt::type_key(presenter, "b");
    EXPECT_EQ(letters, 1);
}

}  // namespace
