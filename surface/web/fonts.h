// The fonts the windows name, as CSS fonts the page has; also the model's text metrics in the browser.
#pragma once

#include <string>
#include <string_view>

#include "surface/forms/font.h"

namespace surface::web {

// The CSS font for one text in the model's font, sized at 96 dpi as on the desktop. A comic face
// whose stand-in lacks some of the text's letters (it has no Greek) gives way to the sans serif one
// for the whole text, so that one caption never mixes two typefaces.
std::string css_font(const Font& font, std::string_view text);

// The same font for text of any letters; what the page loads before the window shows.
std::string css_font(const Font& font);

// Lets the model measure text (Print's line advance) as the browser draws it.
void install_text_measure();

}  // namespace surface::web
