// What a screen reader is told of a form: roles, names and the events that follow a change of caption.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QAccessibleInterface>
#include <QApplication>
#include <QObject>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "directors/frm_directors.h"
#include "gallix_board/form1.h"
#include "gallix_frames/form1.h"
#include "gallix_words/form1.h"
#include "surface/qt/captions.h"
#include "surface/testing/scripted_host.h"
#include "surface/tests/presenter_fixture.h"

namespace {

using namespace presenter_testing;

// The platform's accessibility, through which a tool that connects to the desktop's bus is
// served; the toolkit sends no events while it is off.
QPlatformAccessibility* platform_accessibility() {
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    return platform ? platform->accessibility() : nullptr;
}

// Every update the toolkit would pass to a screen reader, kept for the test to read, while the
// platform's accessibility is on as if a tool had connected.
class AccessibilityEvents {
public:
    AccessibilityEvents() {
        s_seen = &m_seen;
        m_previous = QAccessible::installUpdateHandler(&record);
        if (QPlatformAccessibility* platform = platform_accessibility()) platform->setActive(true);
    }
    ~AccessibilityEvents() {
        if (QPlatformAccessibility* platform = platform_accessibility()) platform->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        s_seen = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    // How many events of this type were sent for this object since the last clear().
    int count(const QObject* object, QAccessible::Event type) const {
        int found = 0;
        for (const Seen& seen : m_seen)
            if (seen.object == object && seen.type == type) ++found;
        return found;
    }
    // The name the object had when each of its NameChanged events was sent.
    std::vector<std::string> names_sent(const QObject* object) const {
        std::vector<std::string> names;
        for (const Seen& seen : m_seen)
            if (seen.object == object && seen.type == QAccessible::NameChanged) names.push_back(seen.name);
        return names;
    }
    void clear() { m_seen.clear(); }

private:
    struct Seen {
        const QObject* object;
        QAccessible::Event type;
        std::string name;  // what a tool reading the name at the event would have been told
    };
    static void record(QAccessibleEvent* event) {
        if (!s_seen) return;
        QAccessibleInterface* accessible = event->accessibleInterface();
        s_seen->push_back(Seen{event->object(), event->type(),
                               accessible ? accessible->text(QAccessible::Name).toStdString() : std::string()});
    }
    static inline std::vector<Seen>* s_seen = nullptr;
    std::vector<Seen> m_seen;
    QAccessible::UpdateHandler m_previous = nullptr;
};

struct Exposed {
    QAccessible::Role role;
    std::string name;
};

Exposed exposed(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    if (!accessible) return {QAccessible::NoRole, "(no interface)"};
    return {accessible->role(), accessible->text(QAccessible::Name).toStdString()};
}

class PresenterAccessibilityTest : public PresenterTest {
protected:
    static void SetUpTestSuite() {
        PresenterTest::SetUpTestSuite();
        ASSERT_NE(platform_accessibility(), nullptr)
            << "the platform " << QGuiApplication::platformName().toStdString()
            << " serves no screen reader; run these tests on X, under xvfb-run, with QT_QPA_PLATFORM=xcb";
    }
    Exposed exposed_control(const Control& control) { return exposed(widget(control)); }
    Exposed exposed_window() { return exposed(presenter->window()); }
};

TEST_F(PresenterAccessibilityTest, LabelsAreStaticTextNamedByTheirCaptionOfTheMoment) {
    struct Case {
        const char* caption;
        const char* name;
    };
    const Case cases[] = {
        {" _ A _ ", " _ A _ "},
        {"Dose nea leksi:\r\nKseni", "Dose nea leksi: Kseni"},
        {"Κέρδισες!", "Κέρδισες!"},
        {"", ""},
    };
    auto& label = form.add_label("lblProgress", "first", Bounds{150, 750, 3000, 900});
    present();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        label.set_caption(c.caption);
        const Exposed seen = exposed_control(label);
        EXPECT_EQ(seen.role, QAccessible::StaticText);
        EXPECT_EQ(seen.name, c.name);
    }
}

TEST_F(PresenterAccessibilityTest, ControlsBuiltWhileAToolListensKeepTheirRoles) {
    // A screen reader already running when the window is built is told of each widget as it is
    // made and shown, and the toolkit keeps the interface it makes for a widget then.
    const AccessibilityEvents events;
    auto& frame = form.add_frame("Frame1", "Επιλογή Γράμματος", Bounds{150, 1350, 3000, 1500});
    auto& inner = form.add_label("Label2", "inside", Bounds{150, 300, 1500, 300}, -1, &frame);
    auto& label = form.add_label("Label1", "Προσπάθειες: 7", Bounds{150, 150, 3000, 450});
    auto& button = form.add_button("cmdNewGame", "New Game", Bounds{3300, 150, 1500, 450});
    form.set_caption("Κρεμάλα");
    present();
    struct Case {
        const Control* control;  // null: the window
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {nullptr, QAccessible::Window, "Κρεμάλα"},
        {&label, QAccessible::StaticText, "Προσπάθειες: 7"},
        {&inner, QAccessible::StaticText, "inside"},
        {&frame, QAccessible::Grouping, "Επιλογή Γράμματος"},
        {&button, QAccessible::PushButton, "New Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Exposed seen = c.control ? exposed_control(*c.control) : exposed_window();
        EXPECT_EQ(seen.role, c.role);
        EXPECT_EQ(seen.name, c.name);
    }
}

TEST_F(PresenterAccessibilityTest, ANewCaptionTellsTheListenersOnceAndNothingElseDoes) {
    auto& progress = form.add_label("lblProgress", " _ _ _ ", Bounds{150, 750, 3000, 450});
    auto& other = form.add_label("lblOther", "still", Bounds{150, 1350, 3000, 450});
    present();
    AccessibilityEvents events;
    QWidget& shown = widget(progress);
    progress.set_caption(" _ A _ ");
    QApplication::processEvents();
    EXPECT_EQ(events.names_sent(&shown), std::vector<std::string>{" _ A _ "});
    // A handler that sets the caption it already had, or changes only the colour, is no news.
    events.clear();
    progress.set_caption(" _ A _ ");
    progress.set_fore_colour(rgb(255, 0, 0));
    progress.set_visible(false);
    progress.set_visible(true);
    QApplication::processEvents();
    EXPECT_EQ(events.count(&shown, QAccessible::NameChanged), 0);
    // A click that ends the game rewrites the line more than once; the widget follows when the
    // handler returns, and a reader is told once, of the caption the line is left with.
    auto& letter = form.add_button("cmdLetter", "A", Bounds{3300, 150, 750, 450});
    letter.on_click = [&] {
        progress.set_caption(" G A _ ");
        progress.set_caption("G A T");
    };
    QApplication::processEvents();
    events.clear();
    click_by_mouse(widget(letter));
    QApplication::processEvents();
    EXPECT_EQ(events.names_sent(&shown), std::vector<std::string>{"G A T"});
    EXPECT_EQ(exposed_control(progress).name, "G A T");
    EXPECT_EQ(events.count(&widget(other), QAccessible::NameChanged), 0);
}

TEST_F(PresenterAccessibilityTest, TheWindowIsAWindowNamedByItsCaption) {
    form.set_caption("Gallix");
    present();
    EXPECT_EQ(exposed_window().role, QAccessible::Window);
    EXPECT_EQ(exposed_window().name, "Gallix");
    AccessibilityEvents events;
    form.set_caption("Κρεμάλα");
    QApplication::processEvents();
    EXPECT_EQ(exposed_window().name, "Κρεμάλα");
    EXPECT_EQ(events.names_sent(&presenter->window()), std::vector<std::string>{"Κρεμάλα"});
}

TEST_F(PresenterAccessibilityTest, FramesGroupAndButtonsPressUnderTheirCaptions) {
    auto& frame = form.add_frame("Frame1", "Επιλογή Γράμματος", Bounds{150, 1350, 3000, 1500});
    auto& letter = form.add_button("A", "Α", Bounds{150, 300, 750, 450}, -1, &frame);
    auto& button = form.add_button("cmdNewGame", "New Game", Bounds{150, 150, 1500, 450});
    present();
    struct Case {
        const Control* control;
        QAccessible::Role role;
        const char* name;
    };
    for (const Case& c : {Case{&frame, QAccessible::Grouping, "Επιλογή Γράμματος"},
                          Case{&letter, QAccessible::PushButton, "Α"}, Case{&button, QAccessible::PushButton, "New Game"}}) {
        SCOPED_TRACE(c.name);
        const Exposed seen = exposed_control(*c.control);
        EXPECT_EQ(seen.role, c.role);
        EXPECT_EQ(seen.name, c.name);
    }
    AccessibilityEvents events;
    frame.set_caption("Γράμματα");
    button.set_caption("Νέο Παιχνίδι");
    QApplication::processEvents();
    // These are the toolkit's own widgets, which tell of a new text as well as of a new name; a
    // reader told at any of those moments hears the new caption.
    for (const Case& c : {Case{&frame, QAccessible::Grouping, "Γράμματα"},
                          Case{&button, QAccessible::PushButton, "Νέο Παιχνίδι"}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> sent = events.names_sent(&widget(*c.control));
        EXPECT_FALSE(sent.empty());
        for (const std::string& name : sent) EXPECT_EQ(name, c.name);
    }
    EXPECT_EQ(exposed_control(frame).role, QAccessible::Grouping);
    EXPECT_EQ(exposed_control(button).role, QAccessible::PushButton);
}

// Each game's window as the desktop shows it, its load event not raised, so no file is read.
struct Game {
    const char* name;
    std::function<std::unique_ptr<Form>(Host&, RandomSource&)> make;
};

TEST_F(PresenterAccessibilityTest, EachGameIsAWindowOfLabelsFramesAndButtonsNamedByTheirCaptions) {
    const Game games[] = {
        {"directors", [](Host& h, RandomSource& r) { return std::make_unique<directors::Frm_Directors>(h, r); }},
        {"gallix_board", [](Host& h, RandomSource& r) { return std::make_unique<gallix_board::Form1>(h, r); }},
        {"gallix_frames", [](Host& h, RandomSource& r) { return std::make_unique<gallix_frames::Form1>(h, r); }},
        {"gallix_words", [](Host& h, RandomSource& r) { return std::make_unique<gallix_words::Form1>(h, r); }},
    };
    for (const Game& game : games) {
        SCOPED_TRACE(game.name);
        surface::testing::ScriptedHost game_host;
        ScriptedRandom game_random;
        const std::unique_ptr<Form> window = game.make(game_host, game_random);
        Presenter shown(*window);
        shown.show();
        QApplication::processEvents();
        const Exposed top = exposed(shown.window());
        EXPECT_EQ(top.role, QAccessible::Window);
        EXPECT_FALSE(window->caption().empty());
        EXPECT_EQ(top.name, window->caption());
        int labels = 0;
        for (const Control* control : window->controls()) {
            QAccessible::Role role = QAccessible::NoRole;
            switch (control->kind()) {
            case ControlKind::Label: role = QAccessible::StaticText; ++labels; break;
            case ControlKind::Frame: role = QAccessible::Grouping; break;
            case ControlKind::CommandButton: role = QAccessible::PushButton; break;
            default: continue;
            }
            SCOPED_TRACE(control->qualified_name());
            QWidget* widget = shown.widget_of(*control);
            ASSERT_NE(widget, nullptr);
            const Exposed seen = exposed(*widget);
            EXPECT_EQ(seen.role, role);
            EXPECT_EQ(seen.name, surface::qt::accessible_name(control->caption()).toStdString());
        }
        EXPECT_GT(labels, 0);
    }
}

}  // namespace
