// Turning a control's stored picture bytes into an image the painter can draw.
#pragma once

#include <QImage>

#include "surface/forms/control.h"

namespace surface::qt {

// The picture decoded, or a null image when the bytes hold no picture the desktop can read.
QImage decode_picture(const Image& picture);

}  // namespace surface::qt
