// The page's element for one control; each reads its control and keeps nothing of the game.
#pragma once

#include <optional>
#include <string>

#include "surface/forms/control.h"

namespace surface::web {

// Kinds as the browser edge creates them.
enum class ElementKind { Button = 0, Label = 1, Frame = 2, Picture = 3, Line = 4 };

ElementKind element_kind(const Control& control);

// Remembers what the browser was last given, so that a sync sends only what changed: a letter's
// click disables one button and changes nothing else.
class Element {
public:
    // Creates the element inside its container's (parent 0 is the window), at the given layer:
    // higher layers lie on top.
    Element(int id, Control& control, int parent, int layer);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    int id() const { return m_id; }
    Control& control() const { return m_control; }

    // Brings the element in line with every property of its control.
    void sync();
    // Paints a picture box's or a line's canvas again from the model.
    void paint();
    bool has_canvas() const { return m_kind == ElementKind::Picture || m_kind == ElementKind::Line; }

    // Set while the presenter holds the element among those to sync or paint once a handler returns.
    bool awaiting_sync = false;
    bool awaiting_paint = false;

private:
    struct Placement {
        int left, top, width, height;
        bool visible, enabled, focusable;
        bool operator==(const Placement&) const = default;
    };
    Placement placement() const;
    void sync_look();

    int m_id;
    Control& m_control;
    ElementKind m_kind;
    int m_layer;
    std::optional<Placement> m_placed;
    std::optional<std::string> m_caption;
    std::optional<unsigned> m_seen_look;
    std::optional<std::string> m_spoken;  // what a screen reader was last told the drawing says
    std::optional<std::string> m_unnamed;  // and what it was told the box is while it says nothing
};

// The drawing's texts in reading order, top to bottom and left to right: what a picture says.
std::string printed_text(const DrawingSurface& surface);

// A caption as the page shows it: the model's CR LF line breaks as plain LF.
std::string shown_caption(const std::string& caption);

}  // namespace surface::web
