// Face mapping to the site's font families, point-to-pixel sizes and the text measure.
#include "surface/web/fonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "surface/forms/drawing_surface.h"
#include "surface/text/code_page.h"
#include "surface/web/browser.h"

namespace surface::web {

namespace {

// The site's own families first, then the same faces installed on the player's machine. The sans
// serif face has Arial's widths, which the windows' captions were laid out for.
constexpr std::string_view sans_families =
    "\"Gallix Sans\", \"Liberation Sans\", Arial, \"Gallix Fallback\", \"DejaVu Sans\", sans-serif";
constexpr std::string_view comic_families = "\"Gallix Comic\", \"Comic Neue\", ";

// The comic stand-in holds the Latin letters and the common punctuation, and no Greek.
bool comic_holds(std::string_view text) {
    for (const char32_t c : utf8::to_u32(text)) {
        const bool latin = c < 0x0370;
        const bool punctuation = (c >= 0x2000 && c <= 0x206F) || c == 0x20AC || c == 0x2122;
        if (!latin && !punctuation) return false;
    }
    return true;
}

// The style and size part of a CSS font, up to its families.
std::string css_style(const Font& font) {
    std::string css;
    if (font.italic) css += "italic ";
    if (font.bold) css += "bold ";
    css += std::to_string(std::max(1L, std::lround(font.size_points * 96.0 / 72.0)));
    css += "px ";
    return css;
}

std::string css_font(const Font& font, bool comic) {
    std::string css = css_style(font);
    if (comic) {
        css += comic_families;
    } else if (font.face != "MS Sans Serif" && font.face != "Comic Sans MS") {
        // Any other face is asked for by its own name, as the desktop does.
        css += '"' + font.face + "\", ";
    }
    css += sans_families;
    return css;
}

}  // namespace

std::string css_font(const Font& font, std::string_view text) {
    return css_font(font, font.face == "Comic Sans MS" && comic_holds(text));
}

std::vector<std::string> site_faces(const Font& font) {
    const std::string style = css_style(font);
    std::vector<std::string> faces{style + "\"Gallix Sans\""};
    if (font.face == "Comic Sans MS") faces.push_back(style + "\"Gallix Comic\"");
    return faces;
}

void install_text_measure() {
    set_text_measure([](const Font& font, std::string_view text) {
        const std::string shown(text);
        double extent[2] = {0, 0};
        gx_measure_text(css_font(font, shown).c_str(), shown.c_str(), extent);
        return TextExtent{extent[0] * twips_per_pixel, extent[1] * twips_per_pixel};
    });
}

}  // namespace surface::web
