// Property changes of controls, each passed on to the window's observer.
#include "surface/control.h"

#include "surface/form.h"

namespace surface {

// Setters store a property first and then report through notify, so a form that looks at the
// control on hearing of the change finds the new value. Visibility, the enabled state and the
// caption are compared first, and an equal value reports nothing; the other setters report even
// when the value stays the same. A picture box sends the changes of its drawing surface by the
// same route.
Control::Control(ControlKind kind, std::string name, int index)
    : m_kind(kind), m_name(std::move(name)), m_index(index) {}

// A negative index means the bare name; 0 counts as an index, so "cmdLetter" with 0 gives
// "cmdLetter(0)".
std::string Control::qualified_name() const {
    if (m_index < 0) return m_name;
    return m_name + "(" + std::to_string(m_index) + ")";
}

void Control::notify(Change change) const {
    // With no form set, the change is kept in the control but reported to nobody.
    if (m_form) m_form->notify(this, change);
}

void Control::set_bounds(Bounds bounds) {
    m_bounds = bounds;
    bounds_changed();
    notify();
}

void Control::set_visible(bool visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    notify();
}

void Control::set_enabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    notify();
}

void Control::set_caption(std::string caption) {
    if (m_caption == caption) return;
    m_caption = std::move(caption);
    notify();
}

void Control::set_back_colour(Colour colour) {
    m_back_colour = colour;
    notify();
}

void Control::set_fore_colour(Colour colour) {
    m_fore_colour = colour;
    notify();
}

void Control::set_font(Font font) {
    m_font = std::move(font);
    notify();
}

bool Control::can_click() const {
    // Walks outwards through the containers: a visible, enabled button in a disabled frame cannot
    // be clicked, though its own flags stay true.
    for (const Control* c = this; c; c = c->m_container)
        if (!c->m_visible || !c->m_enabled) return false;
    return true;
}

void CommandButton::set_style(ButtonStyle style) {
    m_style = style;
    notify();
}

Label::Label(std::string name, int index) : Control(ControlKind::Label, std::move(name), index) {}

void Label::set_alignment(Alignment alignment) {
    m_alignment = alignment;
    notify();
}

void Label::set_border_style(BorderStyle border) {
    m_border = border;
    notify();
}

void Label::set_transparent(bool transparent) {
    m_transparent = transparent;
    notify();
}

void Label::set_word_wrap(bool wrap) {
    m_word_wrap = wrap;
    notify();
}

Frame::Frame(std::string name, int index) : Control(ControlKind::Frame, std::move(name), index) {}

PictureBox::PictureBox(std::string name, int index)
    : Control(ControlKind::PictureBox, std::move(name), index) {
    // The callback holds this object's address, so the picture box must not move while its surface
    // can still call it.
    m_surface.set_on_change([this](bool immediate) { notify(immediate ? Change::Repaint : Change::Drawing); });
}

void PictureBox::set_border_style(BorderStyle border) {
    m_border = border;
    // The border takes room from the drawing area, so the inner size is renewed before the form
    // hears of the change.
    update_inner_size();
    notify();
}

void PictureBox::set_picture(Image picture) {
    m_picture = picture;
    notify(Change::Drawing);
}

void PictureBox::update_inner_size() {
    const double border = border_twips();
    // The border counts on both sides: a width of 1000 with a border of 30 leaves 940.
    m_surface.set_inner_size(bounds().width - 2 * border, bounds().height - 2 * border);
}

void LineShape::set_ends(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    notify();
}

void LineShape::set_border_colour(Colour colour) {
    m_border_colour = colour;
    notify();
}

void LineShape::set_border_width(int pixels) {
    // Widths below one pixel, such as 0 or -3, are stored as 1.
    m_border_width = pixels < 1 ? 1 : pixels;
    notify();
}

}  // namespace surface
