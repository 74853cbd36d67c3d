// Creating and syncing the controls' elements; clicks are passed on by the page, never handled here.
#include "surface/web/elements.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "surface/web/browser.h"
#include "surface/web/fonts.h"
#include "surface/web/painting.h"

namespace surface::web {

namespace {

// The flags of gx_element_look.
constexpr int opaque = 1;
// Each flag is a bit of its own, so they combine with |, and the values must stay equal to those
// browser.h lists for gx_element_look.
constexpr int sunken = 2;
constexpr int centred = 4;
constexpr int right_aligned = 8;

struct LineExtent {
    int left, top, width, height;
};

// A line's canvas covers its extent and a margin for the pen.
LineExtent line_extent(const LineShape& line) {
    const int x1 = to_px(line.x1());
    const int y1 = to_px(line.y1());
    const int x2 = to_px(line.x2());
    const int y2 = to_px(line.y2());
    // The margin lies on both sides, and the 1 added below counts the end pixel: ends at 10 and 20
    // with a pen of 1 give a margin of 2, a left of 8 and a width of 15, so pixels 8 to 22.
    const int margin = line.border_width() + 1;
    const int left = std::min(x1, x2) - margin;
    const int top = std::min(y1, y2) - margin;
    return {left, top, std::abs(x2 - x1) + 2 * margin + 1, std::abs(y2 - y1) + 2 * margin + 1};
}

}  // namespace

ElementKind element_kind(const Control& control) {
    switch (control.kind()) {
    case ControlKind::CommandButton: return ElementKind::Button;
    case ControlKind::Label: return ElementKind::Label;
    case ControlKind::Frame: return ElementKind::Frame;
    case ControlKind::PictureBox: return ElementKind::Picture;
    case ControlKind::LineShape: return ElementKind::Line;
    }
    // A kind that matches no case is treated as a label.
    return ElementKind::Label;
}

std::string shown_caption(const std::string& caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Only a CR directly before an LF is dropped, so "A\r\nB" becomes "A\nB" while a lone CR
        // stays.
        if (caption[i] == '\r' && i + 1 < caption.size() && caption[i + 1] == '\n') continue;
        shown += caption[i];
    }
    return shown;
}

std::string printed_text(const DrawingSurface& surface) {
    // What shows at a place is the last text printed there: a letter printed again over itself, or
    // a word written out over the letters found, is read once.
    struct Printed {
        int y, x;
        // Points into the surface's own entry, so it holds only while the display lists stay
        // unchanged, as they do within this function.
        const std::string* text;
    };
    std::vector<Printed> texts;
    // The same order as paint_surface paints in, so the later text at a place is also the one on
    // top.
    for (const auto* list : {&surface.persistent(), &surface.transient()})
        for (const DisplayEntry& entry : *list) {
            if (entry.kind != EntryKind::Text || entry.text.empty()) continue;
            // Places are compared in whole pixels: at 15 twips a pixel, 150 and 155 twips both
            // round to 10 and count as one place.
            const int y = to_px(entry.y1);
            const int x = to_px(entry.x1);
            auto same = std::find_if(texts.begin(), texts.end(),
                                     [&](const Printed& p) { return p.y == y && p.x == x; });
            if (same != texts.end()) same->text = &entry.text;
            else texts.push_back({y, x, &entry.text});
        }
    // Rows come first, then columns, and only an equal y makes a row: a text one pixel lower is
    // read after everything above it, however far left it stands.
    std::stable_sort(texts.begin(), texts.end(), [](const Printed& a, const Printed& b) {
        return std::make_tuple(a.y, a.x) < std::make_tuple(b.y, b.x);
    });
    std::string said;
    for (const Printed& printed : texts) {
        if (!said.empty()) said += ' ';
        said += *printed.text;
    }
    return said;
}

// Only creates the element. The remembered values start empty, so the first sync sends its place,
// state, caption and look.
Element::Element(int id, Control& control, int parent, int layer)
    : m_id(id), m_control(control), m_kind(element_kind(control)), m_layer(layer) {
    gx_element_create(id, static_cast<int>(m_kind), parent, control.qualified_name().c_str());
}

Element::Placement Element::placement() const {
    Placement placed{};
    if (m_kind == ElementKind::Line) {
        // The cast holds because m_kind was taken from this control's own kind; a line is placed
        // by its ends and pen, not by its bounds.
        const LineExtent extent = line_extent(static_cast<const LineShape&>(m_control));
        placed = {extent.left, extent.top, extent.width, extent.height, false, false, false};
    } else {
        const Bounds& bounds = m_control.bounds();
        placed = {to_px(bounds.left), to_px(bounds.top), to_px(bounds.width), to_px(bounds.height), false, false, false};
    }
    placed.visible = m_control.visible();
    placed.enabled = m_control.enabled();
    placed.focusable = m_control.takes_focus();
    return placed;
}

void Element::sync() {
    const Placement placed = placement();
    if (m_placed != placed) {
        // An empty m_placed counts as moved, and being tested first it keeps the comparisons after
        // it from reading a missing value. When only the enabled state changes, moved is false and
        // just gx_element_state is called.
        const bool moved = !m_placed || m_placed->left != placed.left || m_placed->top != placed.top ||
                           m_placed->width != placed.width || m_placed->height != placed.height;
        if (moved) gx_element_place(m_id, placed.left, placed.top, placed.width, placed.height, m_layer);
        gx_element_state(m_id, placed.visible, placed.enabled, placed.focusable);
        // A canvas is sized as it is painted.
        if (moved && has_canvas()) awaiting_paint = true;
        m_placed = placed;
    }
    // An empty optional differs from any string, so even an empty caption is sent the first time.
    if (m_kind != ElementKind::Picture && m_kind != ElementKind::Line && m_caption != m_control.caption()) {
        m_caption = m_control.caption();
        gx_element_text(m_id, shown_caption(*m_caption).c_str());
        // A comic caption may change face with its letters.
        m_seen_look.reset();
    }
    // Must follow the caption step: the reset there makes this comparison differ, so the font is
    // chosen again for the new letters in the same sync.
    if (m_seen_look != m_control.look_revision()) {
        m_seen_look = m_control.look_revision();
        sync_look();
    }
}

void Element::sync_look() {
    const Control& c = m_control;
    switch (m_kind) {
    case ElementKind::Button: {
        const auto& button = static_cast<const CommandButton&>(c);
        // A standard button always wears the system face; only a graphical one shows its own colour.
        const Colour face = button.style() == ButtonStyle::Graphical ? button.back_colour() : colours::button_face;
        gx_element_look(m_id, css_font(c.font(), c.caption()).c_str(), to_rgb(c.fore_colour()), to_rgb(face),
                        opaque | centred);
        break;
    }
    case ElementKind::Label: {
        const auto& label = static_cast<const Label&>(c);
        // An opaque, bordered, centred label gets 1 | 2 | 4 = 7; left alignment sets no flag.
        int flags = label.transparent() ? 0 : opaque;
        if (label.border_style() == BorderStyle::FixedSingle) flags |= sunken;
        if (label.alignment() == Alignment::Centre) flags |= centred;
        if (label.alignment() == Alignment::Right) flags |= right_aligned;
        gx_element_look(m_id, css_font(c.font(), c.caption()).c_str(), to_rgb(c.fore_colour()),
                        to_rgb(c.back_colour()), flags);
        break;
    }
    case ElementKind::Frame:
        gx_element_look(m_id, css_font(c.font(), c.caption()).c_str(), to_rgb(c.fore_colour()),
                        to_rgb(c.back_colour()), opaque);
        break;
    case ElementKind::Picture:
    case ElementKind::Line:
        // Colours, border and ends are painted.
        awaiting_paint = true;
        // Nothing is painted here: Presenter::hand_over sees the flag after the sync and queues
        // the element for paint().
        break;
    }
}

void Element::paint() {
    awaiting_paint = false;
    if (m_kind == ElementKind::Line) {
        // Worked out afresh from the line, this matches the place sync() last sent only if sync()
        // ran since the line changed; hand_over therefore syncs before it paints.
        const LineExtent extent = line_extent(static_cast<const LineShape&>(m_control));
        paint_line_shape(m_id, static_cast<const LineShape&>(m_control), extent.left, extent.top, extent.width,
                         extent.height);
        return;
    }
    if (m_kind != ElementKind::Picture) return;
    const auto& box = static_cast<const PictureBox&>(m_control);
    paint_picture_box(m_id, box);
    // A box that prints nothing still takes the focus, so it goes by what it is.
    const char* unnamed = box.picture().empty() ? "drawing" : "picture";
    // Both remembered values start empty, so the first paint sends a label even when nothing is
    // printed; later ones send it only when the words or the fallback name differ.
    if (std::string spoken = printed_text(box.surface()); m_spoken != spoken || m_unnamed != unnamed) {
        gx_element_label(m_id, spoken.c_str(), unnamed);
        m_spoken = std::move(spoken);
        m_unnamed = unnamed;
    }
    // Comes last, once the painting and the spoken text have both read the display lists.
    box.surface().changes_taken();
}

}  // namespace surface::web
