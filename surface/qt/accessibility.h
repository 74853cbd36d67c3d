// What a screen reader learns of a form: the window and the labels, which this layer paints itself.
#pragma once

class QWidget;

namespace surface::qt {

// From now on the toolkit asks this layer for the interface of every form window and label
// widget. The toolkit knows them only as plain widgets, a client area without a name, so this
// layer gives a window the window role and a label the static-text role, each named by the
// caption the model holds when a tool asks. Buttons and frames keep the toolkit's own
// interfaces, which know their roles and actions, and are told their names instead.
void install_accessibility();

// Tells the tools that listen that a widget's caption, and so its name, changed.
void announce_renamed(QWidget& widget);

}  // namespace surface::qt
