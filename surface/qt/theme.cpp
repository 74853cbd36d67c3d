// The classic palette built from the model's one table of system colours.
#include "surface/qt/theme.h"

namespace surface::qt {

namespace {

// Colours reach the toolkit by one path: a system index becomes a model Colour, resolve turns that
// into red, green and blue, and a QColor is built from them. The palette draws each of its entries
// through this path, so it holds no colour values of its own, only indices.
QColor system_colour(int index) { return to_qcolor(colours::system(index)); }

}  // namespace

QColor to_qcolor(Colour colour) {
    const Rgb rgb = resolve(colour);
    // With no alpha given, QColor is fully opaque.
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QPalette classic_palette() {
    QPalette palette;
    const QColor face = system_colour(15);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::WindowText, system_colour(8));
    palette.setColor(QPalette::ButtonText, system_colour(18));
    palette.setColor(QPalette::Text, system_colour(8));
    palette.setColor(QPalette::Base, system_colour(5));
    palette.setColor(QPalette::AlternateBase, face);
    palette.setColor(QPalette::Light, system_colour(20));
    palette.setColor(QPalette::Midlight, system_colour(22));
    palette.setColor(QPalette::Mid, system_colour(16));
    palette.setColor(QPalette::Dark, system_colour(16));
    palette.setColor(QPalette::Shadow, system_colour(21));
    palette.setColor(QPalette::Highlight, system_colour(13));
    palette.setColor(QPalette::HighlightedText, system_colour(14));
    palette.setColor(QPalette::ToolTipBase, system_colour(24));
    palette.setColor(QPalette::ToolTipText, system_colour(23));
    const QColor grey = system_colour(17);
    // The calls above name no colour group, so they set active, inactive and disabled alike. This
    // loop has to follow them, or they would overwrite the grey; roles it leaves out look the same
    // when disabled.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, grey);
    return palette;
}

}  // namespace surface::qt
