// Offscreen presentation for tests: one application for the process, and the window as an image.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "surface/forms/colour.h"
#include "surface/forms/control.h"
#include "surface/qt/presenter.h"
#include "surface/qt/theme.h"

namespace surface::qt {

// Creates the process's one application on the offscreen platform (unless a platform is set),
// with the desktop prepared as the programs have it.
void ensure_offscreen_application();

// The window as it is painted now.
QImage render_window(Presenter& presenter);

// A pixel of a control's widget, at (x, y) from the widget's top-left corner.
QColor pixel_of(Presenter& presenter, const QImage& image, const Control& control, int x, int y);

// A key typed into the window as the desktop delivers it: pressed and released on the widget
// that has the focus (the window itself when none has), its text what the layout gives.
void type_key(Presenter& presenter, const QString& text, Qt::KeyboardModifiers held = Qt::NoModifier,
              bool auto_repeat = false);

// Whether a pixel is dark enough to be ink.
bool is_ink(const QColor& colour);

// How many pixels of an area are ink.
int dark_pixels(const QImage& image, const QRect& area);

}  // namespace surface::qt
