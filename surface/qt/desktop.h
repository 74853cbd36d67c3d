// The look every window is shown with; set once the QApplication exists, before any window.
#pragma once

namespace surface::qt {

// The classic widget style, the theme's palette, the default font and the model's text metrics.
void prepare_desktop();

}  // namespace surface::qt
