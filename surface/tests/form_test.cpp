// The window model: controls, control arrays, the Value of a pressed button, modal boxes, focus, errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "surface/forms/form.h"
#include "surface/forms/letter_keys.h"
#include "surface/forms/runtime_error.h"
#include "surface/testing/scripted_host.h"
#include "surface/testing/scripted_random.h"

namespace surface {
namespace {

using testing::ScriptedHost;
using testing::ScriptedRandom;

// Drives a form with a scripted host and a scripted source of random numbers, and checks what a
// program on it would see: which controls are found, which clicks and keys reach a handler, how
// boxes and errors show, what an observer hears. A test builds its controls on a fresh form, gives
// them handlers that write to local strings or counters, acts through the form and compares those
// records. The host keeps the boxes shown and runs on_box while one is open, which is how the
// modal cases get inside a waiting handler. The letter key table is checked without a form.
class FormTest : public ::testing::Test {
protected:
    // The form is built from the host and the random source, so both are declared before it:
    // members are constructed in this order and destroyed in reverse.
    ScriptedHost host;
    ScriptedRandom random;
    Form form{"Form1", host, random};
};

TEST_F(FormTest, ControlsListsEveryControlWithItsKindInOrder) {
    auto& frame = form.add_frame("Frame1", "Letters", {0, 0, 3000, 2000});
    form.add_label("Label1", "", {0, 0, 100, 100});
    form.add_button("A", "Α", {10, 10, 100, 100}, -1, &frame);
    form.add_picture_box("Picture1", {0, 0, 600, 600});
    form.add_line("Line1", 0, 1320, 8160, 1320);
    std::vector<ControlKind> kinds;
    // The list is flat and in order of adding: button A comes third although its parent is the
    // frame. Nesting is asked for through children_of.
    for (const Control* c : form.controls()) kinds.push_back(c->kind());
    EXPECT_EQ(kinds, (std::vector<ControlKind>{ControlKind::Frame, ControlKind::Label, ControlKind::CommandButton,
                                               ControlKind::PictureBox, ControlKind::LineShape}));
    ASSERT_EQ(form.children_of(&frame).size(), 1u);
    EXPECT_EQ(form.children_of(&frame)[0]->name(), "A");
    // A picture box draws inside its border.
    auto& picture = form.control_as<PictureBox>("Picture1");
    // The border takes 60 of the 600 units of width. Without it the same surface gives the full
    // 600, so the width follows the style at once.
    EXPECT_DOUBLE_EQ(picture.surface().inner_width(), 540);
    picture.set_border_style(BorderStyle::None);
    EXPECT_DOUBLE_EQ(picture.surface().inner_width(), 600);
    EXPECT_THROW(form.control("Nowhere"), std::logic_error);
}

TEST_F(FormTest, ControlArraySharesOneHandlerAndValueIsTrueOnlyDuringItsClick) {
    for (int i = 0; i < 3; ++i) form.add_button("cmdLetter", std::string(1, char('A' + i)), {0, 0, 10, 10}, i);
    std::vector<std::string> seen;
    // The handler asks all three buttons for their Value, not only the one clicked. Clicking 2 and
    // then 0 must give "2:2" and "0:0"; a Value left over from the first click would make the
    // second "0:02".
    form.on_array_click("cmdLetter", [&](int index) {
        std::string pressed;
        for (int i = 0; i < 3; ++i)
            if (form.control_as<CommandButton>("cmdLetter", i).value()) pressed += char('0' + i);
        seen.push_back(std::to_string(index) + ":" + pressed);
    });
    EXPECT_TRUE(form.click("cmdLetter", 2));
    EXPECT_TRUE(form.click("cmdLetter", 0));
    EXPECT_EQ(seen, (std::vector<std::string>{"2:2", "0:0"}));
    EXPECT_FALSE(form.control_as<CommandButton>("cmdLetter", 2).value());
    EXPECT_EQ(form.control("cmdLetter", 1).qualified_name(), "cmdLetter(1)");
}

TEST_F(FormTest, ArrayMembersAreFoundByTheirIndexInWhateverOrderTheyCame) {
    // Out of order and with a gap at 4, so that an index cannot pass for a position: the first
    // label added has index 2.
    const int indexes[] = {2, 0, 1, 5, 3};
    for (const int i : indexes) form.add_label("lblSlot", std::to_string(i), {0, 0, 10, 10}, i);
    for (const int i : indexes) EXPECT_EQ(form.control("lblSlot", i).caption(), std::to_string(i)) << i;
    EXPECT_EQ(form.find("lblSlot", 4), nullptr);
    // The bare name of an array finds none of its members; an index is needed.
    EXPECT_EQ(form.find("lblSlot"), nullptr);
    EXPECT_THROW(form.add_label("lblSlot", "again", {0, 0, 10, 10}, 0), std::logic_error);
    form.add_label("Label1", "", {0, 0, 10, 10});
    EXPECT_THROW(form.add_label("Label1", "", {0, 0, 10, 10}), std::logic_error);
    // Five slots and Label1: the two refused duplicates have left nothing in the list.
    EXPECT_EQ(form.controls().size(), 6u);
}

TEST_F(FormTest, ClickReachesOnlyVisibleEnabledControlsOutsideModalBoxes) {
    auto& frame = form.add_frame("Frame1", "", {0, 0, 1000, 1000});
    auto& inner = form.add_button("Inner", "x", {10, 10, 10, 10}, -1, &frame);
    auto& button = form.add_button("Run", "Run", {0, 0, 10, 10});
    int clicks = 0;
    inner.on_click = button.on_click = [&] { ++clicks; };
    struct Case {
        const char* name;
        std::function<void()> setup;
        Control* target;
        bool reaches;
    };
    const Case cases[] = {
        {"plain", [] {}, &button, true},
        {"disabled", [&] { button.set_enabled(false); }, &button, false},
        {"hidden", [&] { button.set_visible(false); }, &button, false},
        {"inside a hidden frame", [&] { frame.set_visible(false); }, &inner, false},
        {"inside a disabled frame", [&] { frame.set_enabled(false); }, &inner, false},
        {"inside a frame", [] {}, &inner, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share these controls, so everything is shown and enabled again before each
        // setup; otherwise the frame disabled in one case would still block the inner button in
        // the next.
        for (Control* control : std::vector<Control*>{&frame, &inner, &button}) {
            control->set_visible(true);
            control->set_enabled(true);
        }
        c.setup();
        clicks = 0;
        // In the frame cases the inner button itself stays visible and enabled, so a refusal comes
        // from its parent alone.
        EXPECT_EQ(form.click(*c.target), c.reaches);
        EXPECT_EQ(clicks, c.reaches ? 1 : 0);
    }
    // While a box is open the window takes no click, and the handler waits for the box.
    bool reached_during_box = true;
    // Runs while message_box has not yet returned, inside the outer click. The inner click must
    // give false, while the outer one still counts as having reached its handler.
    host.on_box = [&](const testing::BoxRecord&) { reached_during_box = form.click(button); };
    button.on_click = [&] { form.message_box("Hello", "Title", MessageIcon::Stop); };
    EXPECT_TRUE(form.click(button));
    EXPECT_FALSE(reached_during_box);
    EXPECT_FALSE(form.modal_open());
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].icon, MessageIcon::Stop);
}

TEST_F(FormTest, InputBoxGivesTheTypedTextOrEmptyOnCancel) {
    // One answer for two boxes: the first takes it, and the second, with none left, comes back as
    // cancelled.
    host.answer_input("tiger");
    EXPECT_EQ(form.input_box("Line one\r\nLine two", "Title"), "tiger");
    EXPECT_EQ(form.input_box("Again", "Title"), "");
    ASSERT_EQ(host.boxes().size(), 2u);
    EXPECT_EQ(host.boxes()[0].text, "Line one\r\nLine two");
}

TEST_F(FormTest, UntrappedRuntimeErrorIsReportedAndEndsTheProgram) {
    form.set_program_title("directors");
    auto& button = form.add_button("Cmd_NewGame", "New Game", {0, 0, 10, 10});
    bool after = false;
    button.on_click = [&] {
        // The click catches this error, shows it in a box under the program's title and then
        // throws ProgramEnded, so the caller never sees the RuntimeError itself.
        throw RuntimeError(RuntimeErrorCode::FileNotFound, "File not found");
        after = true;
    };
    EXPECT_THROW(form.click(button), ProgramEnded);
    EXPECT_FALSE(after);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].title, "directors");
    EXPECT_EQ(host.boxes()[0].text, "Run-time error '53':\n\nFile not found");
    EXPECT_THROW(form.unload(), ProgramEnded);
}

TEST_F(FormTest, SpacePressesTheFocusedButtonAndTabMovesOn) {
    auto& exit = form.add_button("Command1", "Exit", {0, 0, 10, 10});
    auto& run = form.add_button("Run", "New", {0, 0, 10, 10});
    form.add_label("Label1", "", {0, 0, 10, 10});
    // The tab order is the reverse of the order of adding, so the focus starting on Run shows that
    // the tab index decides.
    run.set_tab_index(0);
    exit.set_tab_index(1);
    std::string pressed;
    run.on_click = [&] { pressed += "R"; };
    exit.on_click = [&] { pressed += "E"; };
    EXPECT_EQ(form.focused(), &run);
    form.press_key({Key::Space});
    form.press_key({Key::Tab});
    EXPECT_EQ(form.focused(), &exit);
    form.press_key({Key::Enter});
    // From the last button Tab goes round to the first, passing over the label.
    form.press_key({Key::Tab});
    EXPECT_EQ(form.focused(), &run);
    // A disabled button gives the focus up to the next one.
    run.set_enabled(false);
    EXPECT_EQ(form.focused(), &exit);
    // No keys were set for Run, so a letter presses nothing and the record stays "RE".
    form.press_key({Key::Character, U'r'});
    EXPECT_EQ(pressed, "RE");
}

TEST_F(FormTest, ACharacterKeyClicksTheControlItStandsForAsAMouseClickWould) {
    auto& frame = form.add_frame("Frame1", "", {0, 0, 1000, 1000});
    auto& alpha = form.add_button("A", "Α", {10, 10, 10, 10}, -1, &frame);
    auto& run = form.add_button("Run", "New", {0, 0, 10, 10});
    form.set_keys(keys::greek_letter(U'Α'), alpha);
    std::string pressed;
    // Writes "A" only if the Value is true during the handler, so a key that called the handler
    // without a real click would leave "?".
    alpha.on_click = [&] { pressed += alpha.value() ? "A" : "?"; };
    run.on_click = [&] { form.message_box("Hello", "Title"); };
    struct Case {
        const char* name;
        std::function<void()> setup;
        KeyPress key;
        bool reaches;
    };
    // The two flags after a character are Ctrl and Alt, in that order; with either one held the
    // letter no longer stands for the button.
    const Case cases[] = {
        {"small", [] {}, {Key::Character, U'α'}, true},
        {"capital", [] {}, {Key::Character, U'Α'}, true},
        {"accented", [] {}, {Key::Character, U'ά'}, true},
        {"Latin key", [] {}, {Key::Character, U'a'}, true},
        {"shifted Latin key", [] {}, {Key::Character, U'A'}, true},
        {"with Ctrl", [] {}, {Key::Character, U'α', true, false}, false},
        {"with Alt", [] {}, {Key::Character, U'a', false, true}, false},
        {"another letter", [] {}, {Key::Character, U'β'}, false},
        {"disabled", [&] { alpha.set_enabled(false); }, {Key::Character, U'α'}, false},
        {"hidden", [&] { alpha.set_visible(false); }, {Key::Character, U'α'}, false},
        {"inside a hidden frame", [&] { frame.set_visible(false); }, {Key::Character, U'α'}, false},
        {"Escape", [] {}, {Key::Escape}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Control* control : std::vector<Control*>{&frame, &alpha}) {
            control->set_visible(true);
            control->set_enabled(true);
        }
        c.setup();
        pressed.clear();
        EXPECT_EQ(form.press_key(c.key), c.reaches);
        EXPECT_EQ(pressed, c.reaches ? "A" : "");
    }
    // The clicked button takes the focus, as it would under the mouse.
    form.set_focus(&run);
    form.press_key({Key::Character, U'α'});
    EXPECT_EQ(form.focused(), &alpha);
    // While a box is open no key reaches the window.
    bool reached_during_box = true;
    host.on_box = [&](const testing::BoxRecord&) { reached_during_box = form.press_key({Key::Character, U'α'}); };
    pressed.clear();
    EXPECT_TRUE(form.click(run));
    EXPECT_FALSE(reached_during_box);
    EXPECT_EQ(pressed, "");
}

TEST(LetterKeys, EachGreekLetterHasItsFormsAndItsLatinKeyAndNoKeyServesTwo) {
    struct Case {
        char32_t capital;
        std::vector<char32_t> some_keys;
    };
    // The Latin key goes by its place on a Greek keyboard, not by likeness: Θ is on U, Ψ on C, Ω
    // on V. Only some keys of each letter are listed, so the check is that they are contained, not
    // that the lists are equal.
    const Case cases[] = {
        {U'Α', {U'Α', U'α', U'ά', U'Ά', U'ᾶ', U'A', U'a'}},
        {U'Σ', {U'Σ', U'σ', U'ς', U'S', U's'}},
        {U'Ι', {U'ι', U'ί', U'ϊ', U'ΐ', U'Ϊ', U'I', U'i'}},
        {U'Θ', {U'θ', U'U', U'u'}},
        {U'Ψ', {U'ψ', U'C', U'c'}},
        {U'Ω', {U'ω', U'ώ', U'Ώ', U'V', U'v'}},
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> keys = keys::greek_letter(c.capital);
        for (char32_t key : c.some_keys)
            EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << static_cast<int>(key);
    }
    std::set<char32_t> seen;
    for (const keys::GreekKey& letter : keys::greek_keyboard)
        for (char32_t key : keys::greek_letter(letter.greek))
            EXPECT_TRUE(seen.insert(key).second) << "key " << static_cast<int>(key) << " serves two letters";
    // Q and W carry no letter of the alphabet on a Greek keyboard.
    for (char32_t spare : {U'Q', U'q', U'W', U'w'}) EXPECT_EQ(seen.count(spare), 0u);
    EXPECT_EQ(keys::latin_letter(U'Z'), (std::vector<char32_t>{U'Z', U'z'}));
}

TEST_F(FormTest, ObserverHearsEveryChange) {
    struct Recorder : FormObserver {
        std::vector<std::pair<const Control*, Change>> changes;
        void changed(const Control* control, Change change) override { changes.emplace_back(control, change); }
    } recorder;
    auto& picture = form.add_picture_box("Picture1", {0, 0, 600, 600});
    // Set after the picture box was added, so that only the four acts below are recorded, each
    // with exactly one change.
    form.set_observer(&recorder);
    picture.set_caption("x");
    picture.surface().line(0, 0, 10, 10);
    picture.surface().refresh();
    form.surface().cls();
    ASSERT_EQ(recorder.changes.size(), 4u);
    EXPECT_EQ(recorder.changes[0], std::make_pair(static_cast<const Control*>(&picture), Change::Properties));
    EXPECT_EQ(recorder.changes[1].second, Change::Drawing);
    EXPECT_EQ(recorder.changes[2].second, Change::Repaint);
    // A change on the form's own surface comes with a null control, so an observer must expect
    // null.
    EXPECT_EQ(recorder.changes[3], std::make_pair(static_cast<const Control*>(nullptr), Change::Drawing));
}

}  // namespace
}  // namespace surface
