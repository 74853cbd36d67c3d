// Offscreen presentation for tests.
#include "surface/qt/offscreen.h"

#include <QApplication>
#include <QKeyEvent>

#include "surface/qt/desktop.h"
#include "surface/qt/fonts.h"

namespace surface::qt {

void ensure_offscreen_application() {
    // QApplication takes argc by reference and needs both it and argv for as long as it lives,
    // hence statics.
    static int argc = 1;
    static char name[] = "offscreen";
    static char* argv[] = {name, nullptr};
    // The initialiser of a static runs once, so every later call finds the application already
    // made.
    static QApplication* application = [] {
        // Set before the constructor below, which is where Qt picks its platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        prepare_font_configuration();
        // Never deleted: the application must outlive every widget a test leaves behind.
        auto* created = new QApplication(argc, argv);
        prepare_desktop();
        return created;
    }();
    (void)application;
}

QImage render_window(Presenter& presenter) {
    // Drawing done outside a handler waits on a posted update request; handling it now hands that
    // drawing over before the grab.
    QApplication::processEvents();
    return presenter.window().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor pixel_of(Presenter& presenter, const QImage& image, const Control& control, int x, int y) {
    const QWidget* widget = presenter.widget_of(control);
    // An invalid colour has zero components, so is_ink() would count it as ink.
    if (!widget) return {};
    // Maps through every container between, so nested controls are found too.
    const QPoint origin = widget->mapTo(&presenter.window(), QPoint(0, 0));
    return image.pixelColor(origin.x() + x, origin.y() + y);
}

void type_key(Presenter& presenter, const QString& text, Qt::KeyboardModifiers held, bool auto_repeat) {
    QWidget* target = presenter.window().focusWidget();
    if (!target) target = &presenter.window();
    // Qt names a letter's key by its capital, Latin or not.
    const int key = text.isEmpty() ? 0 : static_cast<int>(text.toUpper().toUcs4().value(0));
    QKeyEvent press(QEvent::KeyPress, key, held, text, auto_repeat);
    // Delivered before sendEvent returns, so the event can live on the stack.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, held, text, auto_repeat);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

// The sum must stay under 288: (95, 96, 96) is ink, (96, 96, 96) is not, and pure red, at 255, is.
bool is_ink(const QColor& colour) { return colour.red() + colour.green() + colour.blue() < 3 * 96; }

int dark_pixels(const QImage& image, const QRect& area) {
    int count = 0;
    // An area wholly outside the image leaves an empty rectangle, and the count stays 0.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (is_ink(image.pixelColor(x, y))) ++count;
    return count;
}

}  // namespace surface::qt
