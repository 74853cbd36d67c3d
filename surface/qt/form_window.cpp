// Painting of the form's own drawing, beneath every control, and the window's close, resize and keys.
#include "surface/qt/form_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "surface/qt/accessibility.h"
#include "surface/qt/painting.h"
#include "surface/qt/theme.h"

namespace surface::qt {

FormWindow::FormWindow(const Form& form) : QWidget(nullptr), m_form(form) {
    install_accessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool FormWindow::event(QEvent* event) {
    // Every paint of the window and the widgets inside it starts from a request to the window.
    // A box that blocks the window runs an event loop of its own while the handler that opened
    // it waits, and the window may be painted from that loop.
    const bool due = event->type() == QEvent::UpdateRequest || event->type() == QEvent::WindowBlocked;
    if (due && on_paint_due) on_paint_due();
    return QWidget::event(event);
}

void FormWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), to_qcolor(m_form.back_colour()));
    paint_surface(painter, m_form.surface(), event->region());
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The model decides: closing the only window unloads it, which ends the program.
    event->ignore();
    if (on_close) on_close();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (on_resized) on_resized(event->size());
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control did not take (letters, on a button) travel up to the window.
    if (on_key && on_key(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace surface::qt
