// The window: building its controls, dispatching the player's events and holding modal boxes.
#include "surface/forms/form.h"

#include <algorithm>
#include <stdexcept>

#include "surface/forms/runtime_error.h"

namespace surface {

namespace {

// Counts a modal box as open for as long as the host holds it, however the host returns.
struct ModalScope {
    // Works on the form's own counter by reference. A count, unlike a flag, keeps input refused
    // when an inner box closes while an outer one is still open: 1, 2, 1, 0.
    explicit ModalScope(int& depth) : depth(depth) { ++depth; }
    ~ModalScope() { --depth; }
    // A copy would lower the counter a second time.
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
    int& depth;
};

}  // namespace

Form::Form(std::string name, Host& host, RandomSource& random)
    : m_name(std::move(name)), m_host(host), m_random(random), m_program_title(m_name) {
    // The null control tells the observer that the form's own surface changed.
    m_surface.set_on_change([this](bool immediate) { notify(nullptr, immediate ? Change::Repaint : Change::Drawing); });
}

Form::~Form() = default;

void Form::set_caption(std::string caption) {
    // Unlike a control's caption, this is reported even when the text is the same.
    m_caption = std::move(caption);
    notify(nullptr, Change::Properties);
}

void Form::set_client_size(double width_twips, double height_twips) {
    m_surface.set_inner_size(width_twips, height_twips);
    notify(nullptr, Change::Properties);
}

void Form::client_resized(double width_twips, double height_twips) {
    // The scale's units keep their size, as on the classic runtime; only the extent grows.
    m_surface.set_inner_size(width_twips, height_twips);
}

void Form::set_back_colour(Colour colour) {
    m_back_colour = colour;
    notify(nullptr, Change::Properties);
}

void Form::set_title_buttons(bool min_button, bool max_button) {
    m_min_button = min_button;
    m_max_button = max_button;
    notify(nullptr, Change::Properties);
}

// Takes ownership of a new control and ties it to this form and its container. A duplicate is
// refused before anything is recorded. The returned reference stays good as the lists grow, since
// the control itself lives on the heap.
template <typename T>
T& Form::adopt(std::unique_ptr<T> control, Bounds bounds, Control* container) {
    // A second control of the same name and index could never be found by them.
    if (find(control->name(), control->index()))
        throw std::logic_error("a second control named " + control->qualified_name());
    std::vector<Control*>& named = m_by_name[control->name()];
    T& ref = *control;
    // Must come before set_bounds, whose notice would otherwise find no form and be lost. The
    // observer thus hears of the control before it is in the form's lists.
    ref.m_form = this;
    ref.m_container = container;
    ref.set_bounds(bounds);
    // The count is taken before this control is added, so tab indexes run 0, 1, 2 in the order of
    // adding.
    ref.set_tab_index(static_cast<int>(m_controls.size()));
    m_control_list.push_back(&ref);
    named.push_back(&ref);
    m_controls.push_back(std::move(control));
    return ref;
}

CommandButton& Form::add_button(std::string name, std::string caption, Bounds bounds, int index,
                                Control* container) {
    auto& button = adopt(std::make_unique<CommandButton>(std::move(name), index), bounds, container);
    // Set after adoption, so a caption that is not empty reaches the observer as a second notice.
    button.set_caption(std::move(caption));
    return button;
}

Label& Form::add_label(std::string name, std::string caption, Bounds bounds, int index, Control* container) {
    auto& label = adopt(std::make_unique<Label>(std::move(name), index), bounds, container);
    label.set_caption(std::move(caption));
    return label;
}

Frame& Form::add_frame(std::string name, std::string caption, Bounds bounds, Control* container) {
    auto& frame = adopt(std::make_unique<Frame>(std::move(name)), bounds, container);
    frame.set_caption(std::move(caption));
    return frame;
}

PictureBox& Form::add_picture_box(std::string name, Bounds bounds, int index, Control* container) {
    return adopt(std::make_unique<PictureBox>(std::move(name), index), bounds, container);
}

LineShape& Form::add_line(std::string name, double x1, double y1, double x2, double y2, Control* container) {
    // The bounds are the box around the ends, whichever way the line runs: (300,900) to (100,200)
    // gives left 100, top 200, width 200, height 700. set_ends then keeps the direction.
    auto& line = adopt(std::make_unique<LineShape>(std::move(name)),
                       Bounds{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)},
                       container);
    line.set_ends(x1, y1, x2, y2);
    return line;
}

// Gives direct children only, in the order they were added; a null container asks for those
// standing on the form.
std::vector<Control*> Form::children_of(const Control* container) const {
    std::vector<Control*> children;
    for (Control* c : m_control_list)
        if (c->container() == container) children.push_back(c);
    return children;
}

Control* Form::find(std::string_view name, int index) const {
    const auto named = m_by_name.find(name);
    if (named == m_by_name.end()) return nullptr;
    const std::vector<Control*>& members = named->second;
    // An array's members are mostly added in the order of their indexes, so the member at the
    // index's own place is looked at first, and a lookup seldom walks the array.
    const auto place = static_cast<std::size_t>(index);
    // The sign is tested first because -1 turns into a huge place when cast.
    if (index >= 0 && place < members.size() && members[place]->index() == index) return members[place];
    // Needed for a control of its own, with index -1, and for arrays with gaps or another order:
    // with members 1, 2, 3, index 1 finds member 2 at its place and is met here instead.
    for (Control* c : members)
        if (c->index() == index) return c;
    return nullptr;
}

Control& Form::control(std::string_view name, int index) const {
    if (Control* c = find(name, index)) return *c;
    throw std::logic_error("no control named " + std::string(name) +
                           (index >= 0 ? "(" + std::to_string(index) + ")" : std::string()));
}

void Form::on_array_click(std::string_view name, std::function<void(int)> handler) {
    // Reaches only the members already added, so the array must be complete before this call. Each
    // member gets its own copy of the handler.
    for (Control* c : m_control_list)
        if (c->name() == name && c->index() >= 0) {
            const int index = c->index();
            c->on_click = [handler, index] { handler(index); };
        }
}

void Form::load() {
    // Goes through dispatch, so a run-time error while loading is reported and ends the program as
    // one in a click does.
    if (on_load) dispatch(on_load);
}

// Returns true when the handler was run, and false when the click was refused or had no handler.
bool Form::click(Control& control) {
    if (modal_open() || !control.can_click() || !control.on_click) return false;
    auto* button = control.kind() == ControlKind::CommandButton ? static_cast<CommandButton*>(&control) : nullptr;
    // Focus moves before the handler runs, so if the handler disables this control, focused()
    // moves on from its tab position.
    if (control.takes_focus()) m_focus = &control;
    if (button) button->m_value = true;
    // Clears the button's value on leaving, even when dispatch lets an exception through; for
    // other controls the pointer is null and nothing happens.
    struct ResetValue {
        CommandButton* button;
        ~ResetValue() {
            if (button) button->m_value = false;
        }
    } reset{button};
    dispatch(control.on_click);
    return true;
}

std::vector<Control*> Form::focus_order() const {
    std::vector<Control*> order;
    for (Control* c : m_control_list)
        if (c->takes_focus()) order.push_back(c);
    // Stable, so controls sharing a tab index keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tab_index() < b->tab_index(); });
    return order;
}

Control* Form::focused() const {
    // Asked after every click: the common answer needs no tab order.
    if (m_focus && m_focus->takes_focus()) return m_focus;
    const auto order = focus_order();
    if (order.empty()) return nullptr;
    // The focus moves on from a control that was hidden or disabled, as on the desktop.
    if (m_focus) {
        // With tab indexes 0, 1 and 4 in the order, a hidden 2 hands focus to 4, and a hidden 5
        // wraps round to 0. m_focus itself is left alone, so the control has focus again if it is
        // shown before focus is moved.
        for (Control* c : order)
            if (c->tab_index() > m_focus->tab_index()) return c;
    }
    return order.front();
}

void Form::set_focus(Control* control) {
    // Null or a control that cannot take focus leaves the focus where it was.
    if (control && control->takes_focus()) m_focus = control;
}

// Keeps the control's address; a later assignment of the same character replaces the earlier one.
void Form::set_key(char32_t character, Control& control) { m_keys[character] = &control; }

void Form::set_keys(const std::vector<char32_t>& characters, Control& control) {
    for (char32_t character : characters) set_key(character, control);
}

// True means a click handler ran. Moving the focus returns false, so a caller must ask focused()
// to learn of it.
bool Form::press_key(const KeyPress& key) {
    if (modal_open()) return false;
    Control* current = focused();
    switch (key.key) {
    case Key::Space:
    case Key::Enter:
        // Space and Enter press command buttons only; a focused picture box ignores them.
        return current && current->kind() == ControlKind::CommandButton && click(*current);
    case Key::Tab:
    case Key::BackTab: {
        const auto order = focus_order();
        if (order.empty()) return false;
        auto at = std::find(order.begin(), order.end(), current);
        const long n = static_cast<long>(order.size());
        long i = at == order.end() ? 0 : at - order.begin();
        // Adding n before subtracting keeps the remainder from going negative: with three
        // controls, BackTab at 0 gives 2 and Tab at 2 gives 0.
        i = key.key == Key::Tab ? (i + 1) % n : (i + n - 1) % n;
        m_focus = order[static_cast<size_t>(i)];
        return false;
    }
    case Key::Character: {
        // Ctrl and Alt make a key a command of the desktop, never a letter for the window.
        if (key.ctrl || key.alt) return false;
        const auto found = m_keys.find(key.character);
        // click checks again that the control can be clicked, so the key of a hidden or disabled
        // one does nothing.
        return found != m_keys.end() && click(*found->second);
    }
    case Key::Escape:
        return false;
    }
    return false;
}

void Form::message_box(const std::string& text, const std::string& title, MessageIcon icon) {
    // While the host holds the box, click and press_key refuse input, so no second handler starts
    // through them in the middle of the first.
    const ModalScope modal{m_modal_depth};
    m_host.message_box(text, title, icon);
}

std::string Form::input_box(const std::string& prompt, const std::string& title, const std::string& default_text) {
    const ModalScope modal{m_modal_depth};
    return m_host.input_box(prompt, title, default_text);
}

void Form::unload() { end_program(); }

void Form::notify(const Control* control, Change change) const {
    if (m_observer) m_observer->changed(control, change);
}

// Runs a handler of the window. Only a RuntimeError is caught; any other exception passes on to
// the caller.
void Form::dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& error) {
        // An error the game did not trap: the runtime reports it in its own words and stops.
        message_box("Run-time error '" + std::to_string(static_cast<int>(error.code())) + "':\n\n" + error.what(),
                    m_program_title, MessageIcon::Stop);
        // Reached once the host has returned from the error box, so the player sees the message
        // first.
        end_program();
    }
}

}  // namespace surface
