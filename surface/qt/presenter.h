// Presenter: mirrors one form and its controls in widgets and passes the player's events to the model.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QRegion>
#include <QString>
#include <QWidget>

#include "surface/forms/form.h"
#include "surface/qt/control_widgets.h"
#include "surface/qt/form_window.h"

namespace surface::qt {

// The model is the truth: widgets are brought in line with it after the changes it reports (those
// a handler makes, once it returns or a box it opens blocks the window), and every click, key and
// close goes through the form, which decides whether it counts.
//
// Stacking within each container: labels and line shapes lie beneath every other control and
// above the container's own drawing; among themselves, and among the other controls, a control
// added later lies on top of one added earlier.
//
// With GALLIX_CAPTURE naming a file, the window is saved there as a PNG once shown and after
// every click that leaves it open, so scripts can see what the player saw.
class Presenter final : public FormObserver {
public:
    explicit Presenter(Form& form);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    QWidget& window() { return *m_window; }
    // The widget that shows a control, or null for a control the presenter does not know.
    QWidget* widget_of(const Control& control) const;

    // Raises the form's load event; false when it ended the program.
    bool load();
    // Places and shows the window, with the focus on the model's focused control.
    void show();

    // Whether an end command, an unload or a fault stopped the program, and with which code.
    bool ended() const { return m_ended; }
    int exit_code() const { return m_exit_code; }

    void changed(const Control* control, Change change) override;

private:
    void form_changed(Change change);
    void control_changed(const Control* control, Change change);
    ControlView& view_of(Control& control);
    ControlView& create_view(Control& control);
    QWidget& container_widget(const Control* container);
    Control* owned(const Control* control) const;
    void restack(const Control* container);
    void sync_window();
    void window_resized(QSize size);
    void apply_tab_order();
    void sync_focus();
    void focus_moved(QWidget* now);
    void click(Control& control);
    bool key_pressed(const QKeyEvent& event);
    // Runs model code; nothing it throws may pass into the toolkit's event loop.
    void dispatch(const std::function<void()>& action);
    void end(int exit_code);
    void capture();
    // A property of a control changed. In a handler, the widget follows once, when the changes
    // are handed over, however often the handler changed the control; elsewhere at once.
    void properties_changed(ControlView& view);
    void sync_controls();
    // Drawing changed: what changed is handed over when a paint is due or a handler returns,
    // whichever comes first; outside a handler, the first change since the last hand-over asks
    // the toolkit for a paint.
    void drawing_changed();
    // Gives the widgets what changed in a handler: the controls' properties, then the drawing.
    // It runs when the handler returns, when a box it opens blocks the window (whose event loop
    // paints while the box is open), and before any paint or Refresh.
    void hand_over();
    void repaint_form_drawing();

    Form& m_form;
    std::unique_ptr<FormWindow> m_window;
    std::unordered_map<const Control*, ControlView*> m_views;  // the widgets belong to the window
    std::unordered_map<const QWidget*, Control*> m_controls_by_widget;
    QString m_capture_path;
    // The form's display lists as far as the window has been asked to paint them.
    DrawingDamage m_form_damage;
    // The views whose controls changed in the handler that runs, in the order they first did.
    std::vector<ControlView*> m_unsynced;
    // The picture boxes whose drawing changed since it was last handed over.
    std::vector<PictureWidget*> m_damaged_pictures;
    bool m_paint_requested = false;
    bool m_dispatching = false;  // model code of a click, key, close or load is running
    bool m_ended = false;
    int m_exit_code = 0;
};

}  // namespace surface::qt
