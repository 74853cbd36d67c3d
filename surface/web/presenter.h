// Presenter: mirrors one form and its controls in the page's elements and passes the player's events to the model.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "surface/forms/form.h"
#include "surface/web/elements.h"

namespace surface::web {

// The model is the truth: the page is brought in line with it after the changes it reports, once a
// handler returns or a box it opens is about to show, and every click, key and focus change goes
// through the form, which decides whether it counts.
//
// Stacking within each container: labels and line shapes lie beneath every other control and
// above the container's own drawing; among themselves, and among the other controls, a control
// added later lies on top of one added earlier. Within a container the elements follow one
// another in tab order, which the page's own Tab key and a screen reader then go by.
class Presenter final : public FormObserver {
public:
    explicit Presenter(Form& form);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The site faces of every font the window's controls and drawing start with, one a line.
    std::string fonts() const;
    // Raises the form's load event; false when it ended the program.
    bool load();
    // Shows the window, with the focus on the model's focused control.
    void show();
    bool ended() const { return m_ended; }

    // The player's events, as the page reports them by element id; each is refused while a
    // handler runs or a box it opened is open.
    void click(int id);
    bool key(char32_t character, bool ctrl, bool alt);
    void focus(int id);
    // Paints every canvas again (a new pixel ratio, a picture decoded, a face loaded); false when
    // a handler holds the window, which is then painted as the handler leaves it.
    bool repaint();

    // Gives the page what changed so far: the window, the controls' properties, then the drawing.
    // It runs when a handler returns and before a box opens, so the box shows over what was drawn.
    void hand_over();

    void changed(const Control* control, Change change) override;

private:
    void build(const Control* container, int parent);
    void prepare_pictures_in_sight() const;
    Element* element_of(const Control* control) const;
    Element* added(const Control* control);
    void sync_window();
    void paint_form();
    void sync_focus();
    // Runs model code; nothing it throws may pass into the browser.
    void dispatch(const std::function<void()>& action);
    bool refused() const;
    void end();

    Form& m_form;
    std::vector<std::unique_ptr<Element>> m_elements;  // element id - 1
    std::unordered_map<const Control*, Element*> m_by_control;
    std::vector<Element*> m_unsynced;
    std::vector<Element*> m_unpainted;
    bool m_window_unsynced = true;
    bool m_form_unpainted = true;
    std::string m_form_spoken;  // what a screen reader was last told the window's drawing says
    bool m_dispatching = false;
    bool m_ended = false;
};

}  // namespace surface::web
