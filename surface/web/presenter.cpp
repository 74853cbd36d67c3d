// Building, syncing and stacking the elements of a form, and dispatching the player's events.
#include "surface/web/presenter.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "surface/web/browser.h"
#include "surface/web/fonts.h"
#include "surface/web/painting.h"

namespace surface::web {

namespace {

// Graphical controls lie beneath the others in their container.
bool is_graphical(const Control& control) {
    return control.kind() == ControlKind::Label || control.kind() == ControlKind::LineShape;
}

// Layers above the container's own drawing, which is layer 0.
constexpr int graphical_layers = 1;
constexpr int other_layers = 100000;

}  // namespace

Presenter::Presenter(Form& form) : m_form(form) {
    sync_window();
    build(nullptr, 0);
    prepare_pictures_in_sight();
    // The elements are made and painted once the load event is over, in the faces the page is
    // loading meanwhile: painted now, they would be measured and drawn twice.
    // Growth reported before this presenter watched the form reached no one.
    m_form.surface().changes_taken();
    m_form.set_observer(this);
}

Presenter::~Presenter() { m_form.set_observer(nullptr); }

void Presenter::prepare_pictures_in_sight() const {
    // Decoded while the faces load and the load event runs, a picture is ready by the time the
    // window shows, which then need not wait for it.
    const auto in_sight = [](const Control* control) {
        for (; control; control = control->container())
            if (!control->visible()) return false;
        return true;
    };
    for (const Control* control : m_form.controls()) {
        if (control->kind() != ControlKind::PictureBox || !in_sight(control)) continue;
        const Image& picture = static_cast<const PictureBox*>(control)->picture();
        if (!picture.empty()) gx_picture_prepare(picture.data, picture.size);
    }
}

void Presenter::build(const Control* container, int parent) {
    std::vector<Control*> children = m_form.children_of(container);
    std::stable_sort(children.begin(), children.end(),
                     [](const Control* a, const Control* b) { return a->tab_index() < b->tab_index(); });
    const auto& all = m_form.controls();
    for (Control* child : children) {
        const int order = static_cast<int>(std::find(all.begin(), all.end(), child) - all.begin());
        const int layer = (is_graphical(*child) ? graphical_layers : other_layers) + order;
        const int id = static_cast<int>(m_elements.size()) + 1;
        auto& element = m_elements.emplace_back(std::make_unique<Element>(id, *child, parent, layer));
        m_by_control.emplace(child, element.get());
        element->awaiting_sync = true;
        m_unsynced.push_back(element.get());
        if (element->has_canvas()) {
            element->awaiting_paint = true;
            m_unpainted.push_back(element.get());
        }
        if (child->kind() == ControlKind::Frame) build(child, id);
    }
}

Element* Presenter::element_of(const Control* control) const {
    const auto found = m_by_control.find(control);
    return found == m_by_control.end() ? nullptr : found->second;
}

std::string Presenter::fonts() const {
    std::set<std::string> fonts;
    const auto add = [&fonts](const Font& font) {
        for (std::string& face : site_faces(font)) fonts.insert(std::move(face));
    };
    add(m_form.surface().font());
    for (const Control* control : m_form.controls()) {
        add(control->font());
        if (control->kind() == ControlKind::PictureBox) add(static_cast<const PictureBox*>(control)->surface().font());
    }
    std::string lines;
    for (const std::string& font : fonts) lines += font + '\n';
    return lines;
}

Element* Presenter::added(const Control* control) {
    // A control added after the window was built: given an element in its place, on top of its layer.
    const auto& all = m_form.controls();
    const auto found = std::find(all.begin(), all.end(), control);
    if (found == all.end()) return nullptr;
    const Element* container = control->container() ? element_of(control->container()) : nullptr;
    if (control->container() && !container) return nullptr;
    const int order = static_cast<int>(found - all.begin());
    const int layer = (is_graphical(**found) ? graphical_layers : other_layers) + order;
    const int id = static_cast<int>(m_elements.size()) + 1;
    auto& element = m_elements.emplace_back(std::make_unique<Element>(id, **found, container ? container->id() : 0, layer));
    m_by_control.emplace(*found, element.get());
    element->awaiting_sync = true;
    m_unsynced.push_back(element.get());
    return element.get();
}

void Presenter::changed(const Control* control, Change change) {
    Element* element = control ? element_of(control) : nullptr;
    if (control && !element) element = added(control);
    if (!control) {
        if (change == Change::Properties) m_window_unsynced = true;
        else m_form_unpainted = true;
    } else if (element) {
        if (change == Change::Properties) {
            if (!element->awaiting_sync) {
                element->awaiting_sync = true;
                m_unsynced.push_back(element);
            }
        } else if (element->has_canvas() && !element->awaiting_paint) {
            element->awaiting_paint = true;
            m_unpainted.push_back(element);
        }
    }
    // Outside a handler (while the window is built, say) the page follows at once.
    if (!m_dispatching) hand_over();
}

void Presenter::hand_over() {
    if (m_window_unsynced) sync_window();
    // By index: a sync can ask for a paint.
    for (std::size_t i = 0; i < m_unsynced.size(); ++i) {
        Element* element = m_unsynced[i];
        element->awaiting_sync = false;
        element->sync();
        if (element->awaiting_paint &&
            std::find(m_unpainted.begin(), m_unpainted.end(), element) == m_unpainted.end())
            m_unpainted.push_back(element);
    }
    m_unsynced.clear();
    if (m_form_unpainted) paint_form();
    for (Element* element : m_unpainted) element->paint();
    m_unpainted.clear();
}

void Presenter::sync_window() {
    m_window_unsynced = false;
    gx_window(m_form.caption().c_str(), to_px(m_form.client_width()), to_px(m_form.client_height()),
              to_rgb(m_form.back_colour()));
    m_form_unpainted = true;
}

void Presenter::paint_form() {
    m_form_unpainted = false;
    const int width = to_px(m_form.client_width());
    const int height = to_px(m_form.client_height());
    gx_canvas_begin(0, width, height);
    gx_canvas_fill(0, 0, width, height, to_rgb(m_form.back_colour()));
    paint_surface(m_form.surface());
    if (std::string spoken = printed_text(m_form.surface()); spoken != m_form_spoken) {
        gx_element_label(0, spoken.c_str(), "");
        m_form_spoken = std::move(spoken);
    }
    m_form.surface().changes_taken();
}

bool Presenter::repaint() {
    if (refused()) return false;
    m_form_unpainted = true;
    for (auto& element : m_elements)
        if (element->has_canvas() && !element->awaiting_paint) {
            element->awaiting_paint = true;
            m_unpainted.push_back(element.get());
        }
    hand_over();
    return true;
}

bool Presenter::load() {
    dispatch([this] { m_form.load(); });
    return !m_ended;
}

void Presenter::show() {
    if (m_ended) return;
    gx_window_show();
    sync_focus();
}

void Presenter::sync_focus() {
    if (m_ended) return;
    const Control* target = m_form.focused();
    if (!target) return;
    if (const Element* element = element_of(target)) gx_focus(element->id());
}

bool Presenter::refused() const {
    // A box the handler opened holds it, and with it every other event, until it is answered.
    return m_ended || m_dispatching || m_form.modal_open();
}

void Presenter::click(int id) {
    if (refused() || id < 1 || id > static_cast<int>(m_elements.size())) return;
    Control& control = m_elements[static_cast<std::size_t>(id - 1)]->control();
    dispatch([this, &control] { m_form.click(control); });
}

bool Presenter::key(char32_t character, bool ctrl, bool alt) {
    if (refused()) return false;
    const KeyPress press{Key::Character, character, ctrl, alt};
    bool pressed = false;
    dispatch([this, &press, &pressed] { pressed = m_form.press_key(press); });
    return pressed;
}

void Presenter::focus(int id) {
    if (refused() || id < 1 || id > static_cast<int>(m_elements.size())) return;
    m_form.set_focus(&m_elements[static_cast<std::size_t>(id - 1)]->control());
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
        end();
        return;
    } catch (const std::exception& fault) {
        // A fault of the program itself (a missing control, say): there is no sane way on.
        std::fprintf(stderr, "%s: %s\n", m_form.program_title().c_str(), fault.what());
        end();
        return;
    }
    sync_focus();
}

void Presenter::end() {
    m_ended = true;
    gx_ended();
}

}  // namespace surface::web
