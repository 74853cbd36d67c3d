// The fonts the windows name, turned into fonts this desktop has; also the model's text metrics.
#pragma once

#include <string>

#include <QFont>
#include <QString>

#include "surface/forms/font.h"

namespace surface::qt {

// The face shown for "MS Sans Serif" and for any text a comic face lacks letters of: it holds
// every Greek letter, and it is narrow enough (Arial's widths) for the captions to fit the
// controls the windows were laid out with, where DejaVu Sans is a sixth wider.
inline const QString fallback_family = QStringLiteral("Liberation Sans");

// The family shown for a face the windows were designed with.
QString family_for(const std::string& face);

// Sizes in points become pixels at 96 dpi, so the layout does not depend on the screen.
QFont to_qfont(const Font& font);

// The font for one text: as above, but a face that lacks some of the text's letters (the
// stand-in for "Comic Sans MS" has no Greek) gives way to the fallback, at the fallback's own
// width, for the whole text, so that one caption never mixes two typefaces; a face that holds
// every character of it is named alone, since nothing of it would come from the fallback.
QFont to_qfont(const Font& font, const QString& text);

// Loads the desktop's font configuration and looks up the faces the windows may ask for. Where
// two releases of a face the windows are shown in are installed, only the newer one is kept, so
// it must run before the toolkit first reads the configuration, which the first text measured
// or drawn makes it do. It needs no application and no display, so it can run on its own thread
// while the application connects to the display.
void prepare_font_configuration();

// Lets the model measure text (TextWidth, TextHeight, Print's line advance) as it is drawn.
void install_text_measure();

}  // namespace surface::qt
