// The top-level window of a form: its client area shows the form's colour and its own drawing.
#pragma once

#include <functional>

#include <QWidget>

#include "surface/forms/form.h"

class QKeyEvent;

namespace surface::qt {

class FormWindow final : public QWidget {
public:
    explicit FormWindow(const Form& form);
    const Form& form() const { return m_form; }

    // The player asked to close the window.
    std::function<void()> on_close;
    // The client area took a new size, in pixels.
    std::function<void(QSize)> on_resized;
    // A key that no control of the window took; true when the window has used it.
    std::function<bool(const QKeyEvent&)> on_key;
    // The toolkit is about to paint what is waiting in the window or any widget inside it, or a
    // box now blocks the window and will let it be painted while it is open.
    std::function<void()> on_paint_due;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const Form& m_form;
};

}  // namespace surface::qt
