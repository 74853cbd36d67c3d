// Building, syncing and stacking the widgets of a form, and dispatching the player's events.
#include "surface/qt/presenter.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QRegion>
#include <QScreen>

#include "surface/qt/accessibility.h"
#include "surface/qt/painting.h"

namespace surface::qt {

namespace {

// Graphical controls are painted on their container rather than being windows of their own.
bool is_graphical(const Control& control) {
    return control.kind() == ControlKind::Label || control.kind() == ControlKind::LineShape;
}

bool can_take_focus(const Control& control) {
    return control.kind() == ControlKind::CommandButton || control.kind() == ControlKind::PictureBox;
}

}  // namespace

Presenter::Presenter(Form& form)
    : m_form(form), m_window(std::make_unique<FormWindow>(form)),
      m_capture_path(qEnvironmentVariable("GALLIX_CAPTURE")) {
    m_window->on_close = [this] { dispatch([this] { m_form.unload(); }); };
    m_window->on_resized = [this](QSize size) { window_resized(size); };
    m_window->on_key = [this](const QKeyEvent& event) { return key_pressed(event); };
    m_window->on_paint_due = [this] {
        m_paint_requested = false;
        hand_over();
    };
    sync_window();
    for (Control* control : m_form.controls()) view_of(*control);
    restack(nullptr);
    for (Control* control : m_form.controls())
        if (!m_form.children_of(control).empty()) restack(control);
    QObject::connect(qApp, &QApplication::focusChanged, m_window.get(),
                     [this](QWidget*, QWidget* now) { focus_moved(now); });
    // Growth reported before this presenter watched the form reached no one.
    m_form.surface().changes_taken();
    m_form.set_observer(this);
}

Presenter::~Presenter() { m_form.set_observer(nullptr); }

QWidget* Presenter::widget_of(const Control& control) const {
    const auto found = m_views.find(&control);
    return found == m_views.end() ? nullptr : &found->second->widget();
}

ControlView& Presenter::view_of(Control& control) {
    const auto found = m_views.find(&control);
    return found != m_views.end() ? *found->second : create_view(control);
}

ControlView& Presenter::create_view(Control& control) {
    QWidget& parent = container_widget(control.container());
    ControlView* view = nullptr;
    switch (control.kind()) {
    case ControlKind::CommandButton:
        view = new ButtonWidget(static_cast<const CommandButton&>(control), &parent);
        break;
    case ControlKind::Label:
        view = new LabelWidget(static_cast<const Label&>(control), &parent);
        break;
    case ControlKind::Frame:
        view = new FrameWidget(static_cast<const Frame&>(control), &parent);
        break;
    case ControlKind::PictureBox:
        view = new PictureWidget(static_cast<const PictureBox&>(control), &parent);
        break;
    case ControlKind::LineShape:
        view = new LineWidget(static_cast<const LineShape&>(control), &parent);
        break;
    }
    view->on_activate = [this, &control] { click(control); };
    m_views.emplace(&control, view);
    m_controls_by_widget.emplace(&view->widget(), &control);
    view->sync();
    return *view;
}

QWidget& Presenter::container_widget(const Control* container) {
    if (!container) return *m_window;
    return view_of(*owned(container)).widget();
}

Control* Presenter::owned(const Control* control) const {
    // The model reports changes through const pointers; the form holds the same controls mutable.
    const auto& all = m_form.controls();
    const auto found = std::find(all.begin(), all.end(), control);
    return found == all.end() ? nullptr : *found;
}

void Presenter::restack(const Control* container) {
    // raise() puts a widget on top of its siblings, so raising in this order leaves the
    // graphical controls at the bottom and the last added of each layer uppermost.
    const std::vector<Control*> children = m_form.children_of(container);
    for (bool graphical : {true, false})
        for (Control* child : children)
            if (is_graphical(*child) == graphical) view_of(*child).widget().raise();
}

void Presenter::changed(const Control* control, Change change) {
    // Kept small: the form's drawing comes here once for every line drawn.
    if (control) control_changed(control, change);
    else form_changed(change);
}

void Presenter::control_changed(const Control* control, Change change) {
    ControlView* view = nullptr;
    if (const auto found = m_views.find(control); found != m_views.end()) {
        view = found->second;
        if (change == Change::Properties) {
            properties_changed(*view);
            return;
        }
    } else {
        // A control added after the window was built: give it a widget in its place.
        Control* added = owned(control);
        if (!added) return;
        view = &view_of(*added);
        restack(control->container());
    }
    // Of the controls, only a picture box has drawing of its own.
    PictureWidget* picture = control->kind() == ControlKind::PictureBox ? static_cast<PictureWidget*>(view) : nullptr;
    if (change == Change::Drawing) {
        if (!picture) {
            view->widget().update();
        } else if (picture->note_drawing()) {
            m_damaged_pictures.push_back(picture);
            drawing_changed();
        }
    } else if (change == Change::Repaint) {
        // What was drawn before the Refresh is the toolkit's to paint first, as it came first.
        hand_over();
        if (picture) picture->repaint_drawing();
        else view->widget().repaint();
    }
}

void Presenter::form_changed(Change change) {
    switch (change) {
    case Change::Properties: sync_window(); break;
    case Change::Drawing:
        if (m_form_damage.note(m_form.surface())) drawing_changed();
        break;
    case Change::Repaint:
        hand_over();
        repaint_form_drawing();
        break;
    }
}

void Presenter::properties_changed(ControlView& view) {
    // Outside a handler (a test's driver, say) the widget follows at once.
    if (!m_dispatching) {
        view.sync();
        return;
    }
    if (view.awaiting_sync) return;
    view.awaiting_sync = true;
    m_unsynced.push_back(&view);
}

void Presenter::sync_controls() {
    // By index: a sync that made the toolkit report back could add to the list.
    for (std::size_t i = 0; i < m_unsynced.size(); ++i) {
        ControlView& view = *m_unsynced[i];
        view.awaiting_sync = false;
        view.sync();
    }
    m_unsynced.clear();
}

void Presenter::repaint_form_drawing() {
    const std::optional<QRegion> area = m_form_damage.repaint_area(m_form.surface(), m_window->rect());
    if (!area) m_window->repaint();
    else if (!area->isEmpty()) m_window->repaint(*area);
}

void Presenter::drawing_changed() {
    // A handler's drawing is handed over when it returns, or when a box it opens blocks the
    // window, whose event loop paints the window while the box is open.
    if (m_dispatching || m_paint_requested) return;
    m_paint_requested = true;
    // Drawn outside any handler (by a test's driver, say): the request the toolkit itself posts
    // for a paint, whose handling starts by handing over what waits, so that the paint, in the
    // same turn of the event loop, takes all of it.
    QCoreApplication::postEvent(m_window.get(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void Presenter::hand_over() {
    // The controls first, so that the drawing of a box that has just come into view or gone
    // finds the widget as the model has it.
    if (!m_unsynced.empty()) sync_controls();
    if (m_form_damage.pending()) {
        const std::optional<QRegion> area = m_form_damage.take_update_area(m_form.surface());
        if (!area) m_window->update();
        else if (!area->isEmpty()) m_window->update(*area);
    }
    for (PictureWidget* picture : m_damaged_pictures) picture->update_drawing();
    m_damaged_pictures.clear();
}

void Presenter::sync_window() {
    // The toolkit tells no tool of a new title, and a screen reader names the window by it.
    if (const QString title = QString::fromStdString(m_form.caption()); m_window->windowTitle() != title) {
        m_window->setWindowTitle(title);
        announce_renamed(*m_window);
    }
    const QSize size(to_px(m_form.client_width()), to_px(m_form.client_height()));
    if (m_form.sizable()) {
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (m_window->size() != size) m_window->resize(size);
    } else {
        m_window->setFixedSize(size);
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_form.min_button()) flags |= Qt::WindowMinimizeButtonHint;
    if (m_form.max_button()) flags |= Qt::WindowMaximizeButtonHint;
    if (m_window->windowFlags() != flags) {
        // Changing the flags hides a shown window; it comes back where it was.
        const bool shown = m_window->isVisible();
        m_window->setWindowFlags(flags);
        if (shown) m_window->show();
    }
    m_window->update();
}

void Presenter::window_resized(QSize size) {
    if (!m_form.sizable()) return;
    // Only the player's resizing is news to the model; the size it set itself comes back rounded.
    if (size == QSize(to_px(m_form.client_width()), to_px(m_form.client_height()))) return;
    m_form.client_resized(size.width() * twips_per_pixel, size.height() * twips_per_pixel);
    m_window->update();
}

bool Presenter::load() {
    dispatch([this] { m_form.load(); });
    return !m_ended;
}

void Presenter::show() {
    if (m_ended) return;
    apply_tab_order();
    if (m_form.start_position() == StartPosition::CentreScreen) {
        QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            m_window->move(area.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
        }
    }
    m_window->show();
    sync_focus();
    capture();
}

void Presenter::apply_tab_order() {
    std::vector<Control*> order;
    for (Control* control : m_form.controls())
        if (can_take_focus(*control)) order.push_back(control);
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tab_index() < b->tab_index(); });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(&view_of(*order[i - 1]).widget(), &view_of(*order[i]).widget());
}

void Presenter::sync_focus() {
    Control* target = m_form.focused();
    if (!target) return;
    QWidget* widget = widget_of(*target);
    if (widget && widget->isVisible() && widget->isEnabled() && m_window->focusWidget() != widget)
        widget->setFocus(Qt::OtherFocusReason);
}

void Presenter::focus_moved(QWidget* now) {
    if (m_ended || !now) return;
    const auto found = m_controls_by_widget.find(now);
    if (found != m_controls_by_widget.end()) m_form.set_focus(found->second);
}

void Presenter::click(Control& control) {
    dispatch([this, &control] { m_form.click(control); });
    capture();
}

bool Presenter::key_pressed(const QKeyEvent& event) {
    // Tab, Space and Enter are the focused control's; only a typed character goes to the model.
    // A held key repeats, but a held mouse button clicks once, and so does the key.
    const QList<uint> typed = event.text().toUcs4();
    if (event.isAutoRepeat() || typed.size() != 1 || typed.front() <= U' ' || typed.front() == 0x7F) return false;
    const KeyPress key{Key::Character, static_cast<char32_t>(typed.front()),
                       event.modifiers().testFlag(Qt::ControlModifier), event.modifiers().testFlag(Qt::AltModifier)};
    bool pressed = false;
    dispatch([this, &key, &pressed] { pressed = m_form.press_key(key); });
    if (pressed) capture();
    return pressed;
}

void Presenter::dispatch(const std::function<void()>& action) {
    if (m_ended) return;
    struct Dispatching {
        bool& flag;
        const bool outer;
        ~Dispatching() { flag = outer; }
    } dispatching{m_dispatching, std::exchange(m_dispatching, true)};
    try {
        action();
        hand_over();
    } catch (const ProgramEnded&) {
        end(0);
        return;
    } catch (const std::exception& fault) {
        // A fault of the program itself (a missing control, say): there is no sane way on.
        std::fprintf(stderr, "%s: %s\n", m_form.program_title().c_str(), fault.what());
        end(1);
        return;
    }
    sync_focus();
}

void Presenter::end(int exit_code) {
    m_ended = true;
    // The widgets still mirror the model as the program left it.
    sync_controls();
    m_exit_code = exit_code;
    m_window->hide();
    QCoreApplication::exit(exit_code);
}

void Presenter::capture() {
    if (m_capture_path.isEmpty() || m_ended || !m_window->isVisible()) return;
    if (!m_window->grab().save(m_capture_path, "PNG"))
        std::fprintf(stderr, "cannot save the window to %s\n", qPrintable(m_capture_path));
}

}  // namespace surface::qt
