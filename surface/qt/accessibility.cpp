// The accessible interfaces of form windows and labels, made by a factory the toolkit asks first.
#include "surface/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "surface/qt/captions.h"
#include "surface/qt/control_widgets.h"
#include "surface/qt/form_window.h"

namespace surface::qt {

namespace {

// A label reads as text, never as something to press or fill in, and is named by its caption.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelWidget& label) : QAccessibleWidget(&label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        return accessible_name(static_cast<const LabelWidget*>(widget())->control().caption());
    }
};

// The game's window, named by the form's caption rather than by whatever the title bar shows.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(FormWindow& window) : QAccessibleWidget(&window, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        return accessible_name(static_cast<const FormWindow*>(widget())->form().caption());
    }
};

QAccessibleInterface* painted_widget_interface(const QString& class_name, QObject* object) {
    // These widgets have no meta-object of their own, so the toolkit asks for them as plain widgets.
    if (class_name != QLatin1String("QWidget")) return nullptr;
    if (auto* label = dynamic_cast<LabelWidget*>(object)) return new LabelAccessible(*label);
    if (auto* window = dynamic_cast<FormWindow*>(object)) return new WindowAccessible(*window);
    return nullptr;
}

}  // namespace

void install_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(painted_widget_interface);
        return true;
    }();
    (void)installed;
}

void announce_renamed(QWidget& widget) {
    // The toolkit drops the event when no tool listens; asking first spares building it.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(&widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace surface::qt
