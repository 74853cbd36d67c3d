// Form: one window with its controls, its own drawing surface, its events and its modal boxes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "surface/forms/control.h"
#include "surface/forms/host.h"
#include "surface/forms/random_source.h"

namespace surface {

enum class StartPosition { WindowsDefault, CentreScreen };

enum class Key { Space, Enter, Tab, BackTab, Escape, Character };

struct KeyPress {
    Key key = Key::Character;
    char32_t character = 0;  // for Key::Character: what the player's layout typed ("a", "A", "ά")
    bool ctrl = false;
    bool alt = false;
};

class Form {
public:
    Form(std::string name, Host& host, RandomSource& random);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& caption() const { return m_caption; }
    void set_caption(std::string caption);
    // The name the runtime's own error box carries in its title.
    const std::string& program_title() const { return m_program_title; }
    void set_program_title(std::string title) { m_program_title = std::move(title); }

    double client_width() const { return m_surface.inner_width(); }
    double client_height() const { return m_surface.inner_height(); }
    // The designed client area, in twips.
    void set_client_size(double width_twips, double height_twips);
    // The player resized the window; drawing already made keeps its place.
    void client_resized(double width_twips, double height_twips);

    Colour back_colour() const { return m_back_colour; }
    void set_back_colour(Colour colour);
    StartPosition start_position() const { return m_start_position; }
    void set_start_position(StartPosition position) { m_start_position = position; }
    bool sizable() const { return m_sizable; }
    void set_sizable(bool sizable) { m_sizable = sizable; }
    bool min_button() const { return m_min_button; }
    bool max_button() const { return m_max_button; }
    void set_title_buttons(bool min_button, bool max_button);

    // The window's own drawing surface; its font and foreground colour are the form's.
    DrawingSurface& surface() { return m_surface; }
    const DrawingSurface& surface() const { return m_surface; }

    CommandButton& add_button(std::string name, std::string caption, Bounds bounds, int index = -1,
                              Control* container = nullptr);
    Label& add_label(std::string name, std::string caption, Bounds bounds, int index = -1,
                     Control* container = nullptr);
    Frame& add_frame(std::string name, std::string caption, Bounds bounds, Control* container = nullptr);
    PictureBox& add_picture_box(std::string name, Bounds bounds, int index = -1,
                                Control* container = nullptr);
    LineShape& add_line(std::string name, double x1, double y1, double x2, double y2,
                        Control* container = nullptr);

    // Every control of the window, in the order the window holds them.
    const std::vector<Control*>& controls() const { return m_control_list; }
    std::vector<Control*> children_of(const Control* container) const;
    Control* find(std::string_view name, int index = -1) const;
    // The control by name; a missing name is a fault of the program, not of the player.
    Control& control(std::string_view name, int index = -1) const;
    template <typename T>
    T& control_as(std::string_view name, int index = -1) const {
        return static_cast<T&>(control(name, index));
    }
    // A control array shares one handler that gets the index of the clicked member.
    void on_array_click(std::string_view name, std::function<void(int)> handler);

    std::function<void()> on_load;
    // Raises the load event; the presenter calls it once, before the window is shown.
    void load();

    // A click of the player. It reaches the control only when the control is visible and
    // enabled and no modal box is open; the return value tells whether it did.
    bool click(Control& control);
    bool click(std::string_view name, int index = -1) { return click(control(name, index)); }
    // Space and Enter press the focused button, Tab moves the focus, and a character key
    // clicks the control it stands for. The return value tells whether a click reached a control.
    bool press_key(const KeyPress& key);
    // Typing `character` with neither Ctrl nor Alt held is a click of `control`, under the same
    // conditions as a click of the mouse; a character no control stands for does nothing.
    void set_key(char32_t character, Control& control);
    void set_keys(const std::vector<char32_t>& characters, Control& control);
    Control* focused() const;
    void set_focus(Control* control);

    // Modal boxes: the handler waits here until the player closes them, and no click of the
    // window is taken meanwhile.
    void message_box(const std::string& text, const std::string& title, MessageIcon icon = MessageIcon::None);
    std::string input_box(const std::string& prompt, const std::string& title,
                          const std::string& default_text = "");
    bool modal_open() const { return m_modal_depth > 0; }

    // Unloading the only window ends the program.
    [[noreturn]] void unload();

    RandomSource& random() { return m_random; }
    Host& host() { return m_host; }

    void set_observer(FormObserver* observer) { m_observer = observer; }
    void notify(const Control* control, Change change) const;

private:
    template <typename T>
    T& adopt(std::unique_ptr<T> control, Bounds bounds, Control* container);
    void dispatch(const std::function<void()>& handler);
    std::vector<Control*> focus_order() const;

    std::string m_name;
    Host& m_host;
    RandomSource& m_random;
    std::string m_caption;
    std::string m_program_title;
    Colour m_back_colour = colours::button_face;
    StartPosition m_start_position = StartPosition::WindowsDefault;
    bool m_sizable = true;
    bool m_min_button = true;
    bool m_max_button = true;
    DrawingSurface m_surface;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<Control*> m_control_list;
    // Controls by name, an array's members in the order they were added: a game looks its
    // controls up by name on every click.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::vector<Control*>, NameHash, std::equal_to<>> m_by_name;
    FormObserver* m_observer = nullptr;
    Control* m_focus = nullptr;
    std::unordered_map<char32_t, Control*> m_keys;
    int m_modal_depth = 0;
};

}  // namespace surface
