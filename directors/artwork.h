// The six pictures stored with the window: the camera photograph and the five poster strips.
#pragma once

#include "surface/forms/control.h"

namespace directors::artwork {

// The photograph of Picture1, 273 x 301 pixels.
surface::Image photograph();

// Strip `number` (1 to 5, left to right) of the poster that the wrong guesses uncover.
surface::Image strip(int number);

}  // namespace directors::artwork
