// The accessible interface of label widgets, made by a factory the toolkit asks first.
#include "surface/qt/label_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "surface/qt/captions.h"
#include "surface/qt/control_widgets.h"

namespace surface::qt {

namespace {

// What the toolkit gives a plain widget, but named by the caption the label shows now.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelWidget& label) : QAccessibleWidget(&label, QAccessible::Client) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        return accessible_name(static_cast<const LabelWidget*>(widget())->control().caption());
    }
};

QAccessibleInterface* label_interface(const QString& class_name, QObject* object) {
    // A label widget has no meta-object of its own, so the toolkit asks for it as a plain widget.
    if (class_name != QLatin1String("QWidget")) return nullptr;
    auto* label = dynamic_cast<LabelWidget*>(object);
    return label ? new LabelAccessible(*label) : nullptr;
}

}  // namespace

void install_label_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(label_interface);
        return true;
    }();
    (void)installed;
}

void label_renamed(QWidget& label) {
    // The toolkit drops the event when no tool listens; asking first spares building it.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace surface::qt
