// What a screen reader learns of a label: the caption it shows, read from the model when asked.
#pragma once

class QWidget;

namespace surface::qt {

// From now on the toolkit asks this layer for the interface of every label widget. A label is
// painted by this layer, so its interface is this layer's too: it names the label by its caption
// whenever a tool asks, and so nothing needs storing in the widget at each change of caption.
// Buttons and frames keep the toolkit's own interfaces, which know their roles and actions, and
// are told their names instead.
void install_label_accessibility();

// Tells the tools that listen that a label's caption, and so its name, changed.
void label_renamed(QWidget& label);

}  // namespace surface::qt
