// The controls a window is built from: buttons, labels, frames, picture boxes and line shapes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "surface/forms/colour.h"
#include "surface/forms/drawing_surface.h"
#include "surface/forms/font.h"

namespace surface {

class Form;

enum class ControlKind { CommandButton, Label, Frame, PictureBox, LineShape };

enum class Change {
    Properties,  // caption, visibility, colours, position...
    Drawing,     // the display lists changed; repaint when convenient
    Repaint,     // repaint now (Refresh)
};

// Receives every change of a window, so a presenter can mirror it.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    // control is null for the form itself.
    virtual void changed(const class Control* control, Change change) = 0;
};

struct Bounds {
    double left = 0, top = 0, width = 0, height = 0;  // twips, from the container's top-left corner
    bool operator==(const Bounds&) const = default;
};

class Control {
public:
    Control(ControlKind kind, std::string name, int index);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return m_kind; }
    const std::string& name() const { return m_name; }
    // Position in a control array, or -1 for a control of its own.
    int index() const { return m_index; }
    // "cmdLetter(3)" for an array member, the plain name otherwise.
    std::string qualified_name() const;

    // The frame that holds this control, or null when it stands on the form.
    Control* container() const { return m_container; }
    const Bounds& bounds() const { return m_bounds; }
    void set_bounds(Bounds bounds);

    bool visible() const { return m_visible; }
    void set_visible(bool visible);
    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    const std::string& caption() const { return m_caption; }
    void set_caption(std::string caption);
    Colour back_colour() const { return m_back_colour; }
    void set_back_colour(Colour colour);
    Colour fore_colour() const { return m_fore_colour; }
    void set_fore_colour(Colour colour);
    const Font& font() const { return m_font; }
    void set_font(Font font);
    int tab_index() const { return m_tab_index; }
    void set_tab_index(int tab_index) { m_tab_index = tab_index; }

    // Counts the changes of how the control is drawn, other than of its caption, its place, and
    // whether it is shown and enabled: a presenter that compares it with the count it last saw
    // knows whether anything else changed without keeping a copy of all of it.
    unsigned look_revision() const { return m_look_revision; }

    // Whether a Click can reach it: the control and every frame around it are visible and enabled.
    bool can_click() const;
    // Whether keyboard focus can rest on it.
    virtual bool takes_focus() const { return false; }

    std::function<void()> on_click;

protected:
    void notify(Change change = Change::Properties) const;
    // A property that changes only how the control is drawn took a new value.
    void look_changed();
    virtual void bounds_changed() {}

private:
    friend class Form;
    ControlKind m_kind;
    std::string m_name;
    int m_index;
    Form* m_form = nullptr;
    Control* m_container = nullptr;
    Bounds m_bounds;
    bool m_visible = true;
    bool m_enabled = true;
    std::string m_caption;
    Colour m_back_colour = colours::button_face;
    Colour m_fore_colour = colours::button_text;
    Font m_font;
    int m_tab_index = 0;
    unsigned m_look_revision = 0;
};

enum class ButtonStyle { Standard, Graphical };

class CommandButton : public Control {
public:
    CommandButton(std::string name, int index = -1) : Control(ControlKind::CommandButton, std::move(name), index) {}
    // Only a graphical-style button shows its background colour.
    ButtonStyle style() const { return m_style; }
    void set_style(ButtonStyle style);
    // True while the button's own Click runs.
    bool value() const { return m_value; }
    bool takes_focus() const override { return can_click(); }

private:
    friend class Form;
    ButtonStyle m_style = ButtonStyle::Standard;
    bool m_value = false;
};

enum class Alignment { Left, Right, Centre };
enum class BorderStyle { None, FixedSingle };

class Label : public Control {
public:
    Label(std::string name, int index = -1);
    Alignment alignment() const { return m_alignment; }
    void set_alignment(Alignment alignment);
    BorderStyle border_style() const { return m_border; }
    void set_border_style(BorderStyle border);
    // A transparent label lets the window show through around its text.
    bool transparent() const { return m_transparent; }
    void set_transparent(bool transparent);
    bool word_wrap() const { return m_word_wrap; }
    void set_word_wrap(bool wrap);

private:
    Alignment m_alignment = Alignment::Left;
    BorderStyle m_border = BorderStyle::None;
    bool m_transparent = false;
    bool m_word_wrap = false;
};

class Frame : public Control {
public:
    Frame(std::string name, int index = -1);
};

// A picture stored with the window: encoded image bytes (JPEG or PNG) and their pixel size.
struct Image {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    int width_px = 0;
    int height_px = 0;
    bool empty() const { return size == 0; }
};

class PictureBox : public Control {
public:
    PictureBox(std::string name, int index = -1);
    BorderStyle border_style() const { return m_border; }
    void set_border_style(BorderStyle border);
    const Image& picture() const { return m_picture; }
    void set_picture(Image picture);
    DrawingSurface& surface() { return m_surface; }
    const DrawingSurface& surface() const { return m_surface; }
    bool takes_focus() const override { return can_click(); }
    // The raised-border width on each side, in twips.
    double border_twips() const { return m_border == BorderStyle::FixedSingle ? 2 * twips_per_pixel : 0; }

private:
    void bounds_changed() override { update_inner_size(); }
    void update_inner_size();
    BorderStyle m_border = BorderStyle::FixedSingle;
    Image m_picture;
    DrawingSurface m_surface;
};

// A straight line drawn on the form, from (x1,y1) to (x2,y2) in twips.
class LineShape : public Control {
public:
    LineShape(std::string name, int index = -1) : Control(ControlKind::LineShape, std::move(name), index) {}
    void set_ends(double x1, double y1, double x2, double y2);
    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }
    Colour border_colour() const { return m_border_colour; }
    void set_border_colour(Colour colour);
    int border_width() const { return m_border_width; }
    void set_border_width(int pixels);

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    Colour m_border_colour = colours::window_text;
    int m_border_width = 1;
};

}  // namespace surface
