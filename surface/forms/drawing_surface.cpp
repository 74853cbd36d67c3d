// Drawing operations turned into display-list entries in twips.
#include "surface/forms/drawing_surface.h"

#include <cmath>

namespace surface {

namespace {

TextExtent approximate_extent(const Font& font, std::string_view text) {
    // Without a toolkit, an average glyph is about half an em wide and a line 1.2 em high.
    long characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    const double em = font.size_points * 20.0;
    return {characters * em * 0.55, em * 1.2};
}

TextMeasure& installed_measure() {
    static TextMeasure measure = approximate_extent;
    return measure;
}

}  // namespace

void set_text_measure(TextMeasure measure) {
    installed_measure() = measure ? std::move(measure) : TextMeasure(approximate_extent);
}

TextExtent measure_text(const Font& font, std::string_view text) { return installed_measure()(font, text); }

DrawingSurface::DrawingSurface() = default;

void DrawingSurface::set_inner_size(double width_twips, double height_twips) {
    m_inner_width = width_twips;
    m_inner_height = height_twips;
}

void DrawingSurface::scale(double x1, double y1, double x2, double y2) {
    m_left = x1;
    m_top = y1;
    set_scale_width(x2 - x1);
    set_scale_height(y2 - y1);
}

void DrawingSurface::scale_to_twips() {
    m_left = m_top = 0;
    m_twips_per_unit_x = m_twips_per_unit_y = 1;
}

void DrawingSurface::set_scale_width(double width) {
    // A zero width would divide by zero; the classic runtime refuses it, and so does this one.
    if (width != 0 && m_inner_width != 0) m_twips_per_unit_x = m_inner_width / width;
}

void DrawingSurface::set_scale_height(double height) {
    if (height != 0 && m_inner_height != 0) m_twips_per_unit_y = m_inner_height / height;
}

void DrawingSurface::line(double x1, double y1, double x2, double y2, std::optional<Colour> colour,
                          bool box) {
    DisplayEntry& entry = new_entry(box ? EntryKind::Box : EntryKind::Line);
    entry.x1 = to_twips_x(x1);
    entry.y1 = to_twips_y(y1);
    entry.x2 = to_twips_x(x2);
    entry.y2 = to_twips_y(y2);
    entry.colour = colour.value_or(m_fore_colour);
    entry.width_px = m_draw_width;
    m_current_x = x2;
    m_current_y = y2;
    grew();
}

void DrawingSurface::line_to(double x2, double y2, std::optional<Colour> colour, bool box) {
    line(m_current_x, m_current_y, x2, y2, colour, box);
}

void DrawingSurface::circle(double x, double y, double radius, std::optional<Colour> colour,
                            std::optional<double> aspect) {
    const double ratio = aspect.value_or(1.0);
    const double unit = std::fabs(m_twips_per_unit_x);
    DisplayEntry& entry = new_entry(EntryKind::Ellipse);
    entry.x1 = to_twips_x(x);
    entry.y1 = to_twips_y(y);
    if (ratio < 1.0) {
        entry.radius_x = radius * unit;
        entry.radius_y = radius * unit * ratio;
    } else {
        entry.radius_y = radius * unit;
        entry.radius_x = radius * unit / ratio;
    }
    entry.colour = colour.value_or(m_fore_colour);
    entry.width_px = m_draw_width;
    m_current_x = x;
    m_current_y = y;
    grew();
}

void DrawingSurface::pset(double x, double y, std::optional<Colour> colour) {
    DisplayEntry& entry = new_entry(EntryKind::Point);
    entry.x1 = entry.x2 = to_twips_x(x);
    entry.y1 = entry.y2 = to_twips_y(y);
    entry.colour = colour.value_or(m_fore_colour);
    entry.width_px = m_draw_width;
    m_current_x = x;
    m_current_y = y;
    grew();
}

void DrawingSurface::print(std::string_view text) {
    // Measured before the entry is made, so that a measure that fails leaves the lists as they were.
    const double height = measure_text(m_font, text).height_twips;
    DisplayEntry& entry = new_entry(EntryKind::Text);
    entry.x1 = entry.x2 = to_twips_x(m_current_x);
    entry.y1 = entry.y2 = to_twips_y(m_current_y);
    entry.colour = m_fore_colour;
    entry.text.assign(text);
    entry.font = m_font;
    m_current_x = m_left;
    m_current_y += height / m_twips_per_unit_y;
    grew();
}

void DrawingSurface::cls() {
    m_persistent.clear();
    m_transient.clear();
    m_current_x = 0;
    m_current_y = 0;
    changes_taken();
    changed();
}

void DrawingSurface::refresh() {
    if (m_growth_unreported) changed();
    changes_taken();
    if (!m_auto_redraw) {
        m_refreshed_away.swap(m_transient);
        m_transient.clear();
    }
    changed(true);
}

void DrawingSurface::set_fore_colour(Colour colour) { m_fore_colour = colour; }

std::vector<DisplayEntry> DrawingSurface::all_entries() const {
    std::vector<DisplayEntry> entries = m_persistent;
    entries.insert(entries.end(), m_transient.begin(), m_transient.end());
    return entries;
}

DisplayEntry& DrawingSurface::new_entry(EntryKind kind) {
    // Made in its list and filled there: a line is drawn often enough that building it aside
    // and moving it in shows.
    std::vector<DisplayEntry>& list = m_auto_redraw ? m_persistent : m_transient;
    // Room for a game's drawing from the first entry on: growing a list of entries this large
    // moves every one of them, and Cls keeps the room for the next game.
    constexpr std::size_t first_room = 32;
    if (list.capacity() == 0) list.reserve(first_room);
    DisplayEntry& entry = list.emplace_back();
    entry.kind = kind;
    return entry;
}

void DrawingSurface::grew() {
    if (m_growth_reported) {
        m_growth_unreported = true;
        return;
    }
    m_growth_reported = true;
    changed();
}

void DrawingSurface::changed(bool immediate) {
    if (m_on_change) m_on_change(immediate);
}

}  // namespace surface
