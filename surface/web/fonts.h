// The fonts the windows name, as CSS fonts the page has; also the model's text metrics in the browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "surface/forms/font.h"

namespace surface::web {

// The CSS font for one text in the model's font, sized at 96 dpi as on the desktop. A comic face
// whose stand-in lacks some of the text's letters (it has no Greek) gives way to the sans serif one
// for the whole text, so that one caption never mixes two typefaces.
std::string css_font(const Font& font, std::string_view text);

// The site's faces that text in the font is drawn in, as CSS fonts of one family each: what the
// page loads before the window shows. A font naming the other families too would load every face
// of theirs that has a space, the fallback face among them, which few texts ever need.
std::vector<std::string> site_faces(const Font& font);

// Lets the model measure text (Print's line advance) as the browser draws it.
void install_text_measure();

}  // namespace surface::web
