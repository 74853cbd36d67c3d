// Property changes of controls, each passed on to the window's observer.
#include "surface/forms/control.h"

#include "surface/forms/form.h"

namespace surface {

// Keeps the state of the controls and reports its changes through the owning form to that form's
// observer. A setter stores the new value first and notifies last, so an observer that reads the
// control back sees the new state. Changes of look pass through look_changed, which also counts
// them. set_bounds, set_picture and set_ends report each call, while the other setters stay silent
// when the value is the same. Until a form adopts the control there is no one to tell, and changes
// are just stored.
Control::Control(ControlKind kind, std::string name, int index)
    : m_kind(kind), m_name(std::move(name)), m_index(index) {}

std::string Control::qualified_name() const {
    if (m_index < 0) return m_name;
    return m_name + "(" + std::to_string(m_index) + ")";
}

void Control::notify(Change change) const {
    if (m_form) m_form->notify(this, change);
}

void Control::set_bounds(Bounds bounds) {
    m_bounds = bounds;
    // Runs before the notice, so a picture box has already resized its surface when the observer
    // looks.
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

void Control::look_changed() {
    // Counted before the notice, so an observer comparing counts inside the call sees a
    // difference.
    ++m_look_revision;
    notify();
}

// The setters of how a control is drawn tell the window only of a value that changed, as those
// of its caption and its state do.

void Control::set_back_colour(Colour colour) {
    if (m_back_colour == colour) return;
    m_back_colour = colour;
    look_changed();
}

void Control::set_fore_colour(Colour colour) {
    if (m_fore_colour == colour) return;
    m_fore_colour = colour;
    look_changed();
}

void Control::set_font(Font font) {
    if (m_font == font) return;
    m_font = std::move(font);
    look_changed();
}

bool Control::can_click() const {
    // Walks outwards from the control itself: an enabled button in a hidden frame gives false,
    // though its own flags are untouched.
    for (const Control* c = this; c; c = c->m_container)
        if (!c->m_visible || !c->m_enabled) return false;
    return true;
}

void CommandButton::set_style(ButtonStyle style) {
    if (m_style == style) return;
    m_style = style;
    look_changed();
}

Label::Label(std::string name, int index) : Control(ControlKind::Label, std::move(name), index) {}

void Label::set_alignment(Alignment alignment) {
    if (m_alignment == alignment) return;
    m_alignment = alignment;
    look_changed();
}

void Label::set_border_style(BorderStyle border) {
    if (m_border == border) return;
    m_border = border;
    look_changed();
}

void Label::set_transparent(bool transparent) {
    if (m_transparent == transparent) return;
    m_transparent = transparent;
    look_changed();
}

void Label::set_word_wrap(bool wrap) {
    if (m_word_wrap == wrap) return;
    m_word_wrap = wrap;
    look_changed();
}

Frame::Frame(std::string name, int index) : Control(ControlKind::Frame, std::move(name), index) {}

PictureBox::PictureBox(std::string name, int index)
    : Control(ControlKind::PictureBox, std::move(name), index) {
    // The callback holds this object's address, which stays right because controls cannot be
    // copied or moved.
    m_surface.set_on_change([this](bool immediate) { notify(immediate ? Change::Repaint : Change::Drawing); });
}

void PictureBox::set_border_style(BorderStyle border) {
    if (m_border == border) return;
    m_border = border;
    // A single border takes 30 twips from each side, so a box 1500 wide has 1440 inside, and 1500
    // without the border.
    update_inner_size();
    look_changed();
}

void PictureBox::set_picture(Image picture) {
    // Copies the pointer, not the encoded bytes, which must outlive their use here.
    m_picture = picture;
    notify(Change::Drawing);
}

void PictureBox::update_inner_size() {
    const double border = border_twips();
    // The surface keeps its twips per unit, so existing units do not stretch with the box.
    m_surface.set_inner_size(bounds().width - 2 * border, bounds().height - 2 * border);
}

void LineShape::set_ends(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    // The bounds are not recomputed from the new ends.
    look_changed();
}

void LineShape::set_border_colour(Colour colour) {
    if (m_border_colour == colour) return;
    m_border_colour = colour;
    look_changed();
}

void LineShape::set_border_width(int pixels) {
    // Raised to 1 before the comparison, so asking for 0 on a line already 1 wide reports nothing.
    const int width = pixels < 1 ? 1 : pixels;
    if (m_border_width == width) return;
    m_border_width = width;
    look_changed();
}

}  // namespace surface
