// Caption layout as the classic desktop did it: lines break only at blanks, a long word is clipped.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace surface::qt {

// The lines a caption shows in a box of the given width. Explicit line breaks stay; a run of
// blanks where a line breaks is not shown; a word wider than the box stays whole on its line.
QStringList wrap_at_blanks(const QFont& font, const QString& text, int width);

// The font a caption is drawn in: its own, or, when wrapping would push the caption out of its
// box, the largest size down to three quarters that fits it on fewer lines. This keeps a caption
// designed for a slightly narrower face readable.
QFont fitting_font(const QFont& font, const QString& text, int width, int height);

}  // namespace surface::qt
