// Driver: starts a window headless and plays it by control name, as a player would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "surface/forms/form.h"
#include "surface/forms/form_factory.h"
#include "surface/testing/scripted_host.h"
#include "surface/testing/scripted_random.h"

namespace surface::testing {

// A display-list entry with its coordinates given back in the surface's user coordinates.
DisplayEntry to_user(const DrawingSurface& surface, const DisplayEntry& entry);

class Driver {
public:
    explicit Driver(FormFactory factory);

    template <typename W>
    static Driver of() {
        return Driver([](Host& host, RandomSource& random) { return std::make_unique<W>(host, random); });
    }

    // Raises the load event, as the desktop does when the program starts.
    void start();
    // A click by control name; false when it did not reach the control (hidden, disabled, a box
    // open, or the program already ended).
    bool click(std::string_view name, int index = -1);
    // True when the key clicked a control.
    bool press(const KeyPress& key);
    void press_space() { press({Key::Space}); }
    // A character key as the player's layout types it ("a", "Α", "ς"), alone or with Ctrl or Alt
    // held; true when it clicked a control.
    enum class Held { Nothing, Ctrl, Alt };
    bool key(std::string_view character, Held held = Held::Nothing);
    // Whether an end command, an unload or the runtime's error stopped the program.
    bool ended() const { return m_ended; }

    Form& form() { return *m_form; }
    template <typename W>
    W& window() {
        return static_cast<W&>(*m_form);
    }
    ScriptedHost& host() { return *m_host; }
    ScriptedRandom& random() { return *m_random; }

    Control& control(std::string_view name, int index = -1) { return m_form->control(name, index); }
    template <typename T>
    T& control_as(std::string_view name, int index = -1) {
        return m_form->control_as<T>(name, index);
    }
    std::string caption(std::string_view name, int index = -1) { return control(name, index).caption(); }
    bool visible(std::string_view name, int index = -1) { return control(name, index).visible(); }
    bool enabled(std::string_view name, int index = -1) { return control(name, index).enabled(); }
    DrawingSurface& surface_of(std::string_view name);
    // Everything on a surface ("" for the form's own), in its user coordinates.
    std::vector<DisplayEntry> drawing(std::string_view name = "");

private:
    template <typename F>
    bool run(F&& action);

    // Held by pointer so that a driver can be moved while its window keeps its references.
    std::unique_ptr<ScriptedHost> m_host = std::make_unique<ScriptedHost>();
    std::unique_ptr<ScriptedRandom> m_random = std::make_unique<ScriptedRandom>();
    std::unique_ptr<Form> m_form;
    bool m_ended = false;
};

}  // namespace surface::testing
