// The classic style, palette and fonts of the desktop, installed application-wide.
#include "surface/qt/desktop.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "surface/forms/font.h"
#include "surface/qt/fonts.h"
#include "surface/qt/theme.h"

namespace surface::qt {

void prepare_desktop() {
    // Only the classic style gives buttons, frames and borders their raised and sunken 3D edges.
    if (QStyle* style = QStyleFactory::create("Windows")) QApplication::setStyle(style);
    QApplication::setPalette(classic_palette());
    // Boxes and captions the model leaves to the desktop are written in the windows' default font.
    QApplication::setFont(to_qfont(Font{}));
    install_text_measure();
}

}  // namespace surface::qt
