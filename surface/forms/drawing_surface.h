// DrawingSurface: drawing in user coordinates on a form or picture box, kept as display lists in twips.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "surface/forms/colour.h"
#include "surface/forms/font.h"

namespace surface {

constexpr double twips_per_pixel = 15.0;

enum class EntryKind { Line, Box, Ellipse, Point, Text };

// One drawing operation, fixed in device units (twips from the surface's top-left corner) at the
// moment of the call, so a later change of scale does not move it.
struct DisplayEntry {
    EntryKind kind = EntryKind::Line;
    double x1 = 0, y1 = 0;  // line start, box corner, ellipse centre, point, text top-left
    double x2 = 0, y2 = 0;  // line end, opposite box corner
    double radius_x = 0, radius_y = 0;  // ellipse radii
    Colour colour = colours::black;
    int width_px = 1;
    std::string text;
    Font font;
};

struct TextExtent {
    double width_twips = 0;
    double height_twips = 0;
};

// Measures text as it will be shown; the presenter installs the toolkit's own metrics.
using TextMeasure = std::function<TextExtent(const Font&, std::string_view)>;
void set_text_measure(TextMeasure measure);
TextExtent measure_text(const Font& font, std::string_view text);

class DrawingSurface {
public:
    DrawingSurface();

    // Called after a change the screen must show; the owner passes it on to the presenter. New
    // entries are reported only until the observer takes the changes: a handler may draw dozens
    // of lines, and one report of growth says all the observer needs until it looks at the lists.
    // Any other change is always reported, and a Refresh first reports growth not yet reported,
    // so that the observer knows the lists as they were just before it.
    void set_on_change(std::function<void(bool immediate)> on_change) { m_on_change = std::move(on_change); }
    // The observer has taken every change so far; the next new entry is reported again.
    void changes_taken() const { m_growth_reported = m_growth_unreported = false; }
    // Whether entries were added since the last report without one of their own.
    bool growth_unreported() const { return m_growth_unreported; }
    // The drawable size in twips; the default scale spans it.
    void set_inner_size(double width_twips, double height_twips);
    double inner_width() const { return m_inner_width; }
    double inner_height() const { return m_inner_height; }

    // Scale (x1,y1)-(x2,y2): (x1,y1) is the top-left corner, a negative height makes y grow upwards.
    void scale(double x1, double y1, double x2, double y2);
    // Scale with no arguments: back to twips from the top-left corner.
    void scale_to_twips();
    double scale_left() const { return m_left; }
    double scale_top() const { return m_top; }
    double scale_width() const { return m_inner_width / m_twips_per_unit_x; }
    double scale_height() const { return m_inner_height / m_twips_per_unit_y; }
    void set_scale_left(double left) { m_left = left; }
    void set_scale_top(double top) { m_top = top; }
    void set_scale_width(double width);
    void set_scale_height(double height);

    double to_twips_x(double x) const { return (x - m_left) * m_twips_per_unit_x; }
    double to_twips_y(double y) const { return (y - m_top) * m_twips_per_unit_y; }
    double from_twips_x(double twips) const { return twips / m_twips_per_unit_x + m_left; }
    double from_twips_y(double twips) const { return twips / m_twips_per_unit_y + m_top; }

    double current_x() const { return m_current_x; }
    double current_y() const { return m_current_y; }
    void set_current_x(double x) { m_current_x = x; }
    void set_current_y(double y) { m_current_y = y; }

    // Line (x1,y1)-(x2,y2) [, colour] [, B]; the current point ends at (x2,y2).
    void line(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {},
              bool box = false);
    // Line -(x2,y2): starts at the current point.
    void line_to(double x2, double y2, std::optional<Colour> colour = {}, bool box = false);
    // Circle centre, radius [, colour] [, aspect]: the radius is in horizontal units; an aspect
    // (vertical over horizontal radius) above 1 makes the radius the vertical one.
    void circle(double x, double y, double radius, std::optional<Colour> colour = {},
                std::optional<double> aspect = {});
    void pset(double x, double y, std::optional<Colour> colour = {});
    // Print text with its top-left corner at the current point, then move to the next line.
    void print(std::string_view text);
    void cls();
    // Forces a repaint; drawing made while persistent drawing is off goes with it.
    void refresh();

    bool auto_redraw() const { return m_auto_redraw; }
    void set_auto_redraw(bool on) { m_auto_redraw = on; }
    int draw_width() const { return m_draw_width; }
    void set_draw_width(int pixels) { m_draw_width = pixels < 1 ? 1 : pixels; }
    Colour fore_colour() const { return m_fore_colour; }
    void set_fore_colour(Colour colour);
    const Font& font() const { return m_font; }
    void set_font(const Font& font) { m_font = font; }
    void set_font_size(double points) { m_font.size_points = points; }
    void set_font_bold(bool bold) { m_font.bold = bold; }

    // What stays until Cls, and what a Refresh also takes away; painted in this order.
    const std::vector<DisplayEntry>& persistent() const { return m_persistent; }
    const std::vector<DisplayEntry>& transient() const { return m_transient; }
    // The passing drawing the last Refresh took away, kept until the next one, so that a
    // presenter can tell where it lay when it repaints for the Refresh.
    const std::vector<DisplayEntry>& refreshed_away() const { return m_refreshed_away; }
    std::vector<DisplayEntry> all_entries() const;

private:
    // A new entry at the end of the list drawing goes to now; the caller fills it in, then
    // reports the change.
    DisplayEntry& new_entry(EntryKind kind);
    // After a new entry: reported unless growth is already reported and not yet taken.
    void grew();
    void changed(bool immediate = false);

    std::function<void(bool)> m_on_change;
    double m_inner_width = 0, m_inner_height = 0;
    double m_left = 0, m_top = 0;
    double m_twips_per_unit_x = 1, m_twips_per_unit_y = 1;
    double m_current_x = 0, m_current_y = 0;
    bool m_auto_redraw = false;
    int m_draw_width = 1;
    Colour m_fore_colour = colours::button_text;
    Font m_font;
    std::vector<DisplayEntry> m_persistent;
    std::vector<DisplayEntry> m_transient;
    std::vector<DisplayEntry> m_refreshed_away;
    // Kept for the observer, which takes changes through a const surface.
    mutable bool m_growth_reported = false;
    mutable bool m_growth_unreported = false;
};

}  // namespace surface
