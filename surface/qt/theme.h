// The desktop theme in toolkit terms: colour values as QColor and the classic 3D palette.
#pragma once

#include <QColor>
#include <QPalette>

#include "surface/forms/colour.h"

namespace surface::qt {

QColor to_qcolor(Colour colour);

// The system colours of the desktop the windows were designed on, so that bevels, frames and
// disabled text are drawn in the same shades the model resolves.
QPalette classic_palette();

}  // namespace surface::qt
