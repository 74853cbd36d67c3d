// Form1 as designed: its three frames, two labels, two command buttons and the 24 letter buttons.
#include "gallix_frames/form1.h"

#include <cstddef>
#include <string>

#include "surface/forms/letter_keys.h"
#include "surface/text/code_page.h"

namespace gallix_frames {

using surface::Bounds;
using surface::ButtonStyle;

namespace {

constexpr surface::Colour window_colour = surface::colours::system(19);
constexpr surface::Colour button_colour = surface::colours::system(24);

surface::Font sans(double points, bool bold = false) { return surface::make_font("MS Sans Serif", points, bold); }

}  // namespace

void Form1::build_controls() {
    set_caption("ΚΡΕΜΑΛΑ, ΚΑΡΝΙΔΟΒΑΣ");
    set_program_title("gallix_frames");
    set_client_size(11250, 9135);
    set_back_colour(window_colour);
    set_sizable(true);
    set_title_buttons(true, true);
    set_start_position(surface::StartPosition::CentreScreen);
    // Drawing is not kept: the repaint of a new game is what wipes the last figure.
    surface().set_auto_redraw(false);

    auto framed = [this](const char* name, const char* caption, Bounds bounds) -> surface::Frame& {
        auto& frame = add_frame(name, caption, bounds);
        frame.set_font(sans(9.75));
        frame.set_back_colour(window_colour);
        return frame;
    };
    auto graphical = [this](const char* name, const char* caption, Bounds bounds, double points,
                            surface::Control* container = nullptr) -> surface::CommandButton& {
        auto& button = add_button(name, caption, bounds, -1, container);
        button.set_style(ButtonStyle::Graphical);
        button.set_back_colour(button_colour);
        button.set_font(sans(points));
        return button;
    };

    auto& frame3 = framed("Frame3", "Πληροφορίες", Bounds{4680, 1920, 5655, 975});
    auto& label2 = add_label("Label2", "", Bounds{240, 360, 5295, 375}, -1, &frame3);
    m_info_label = &label2;
    label2.set_font(sans(12, true));
    label2.set_fore_colour(surface::colours::system(2));
    label2.set_transparent(true);

    auto& frame2 = framed("Frame2", "Ζητούμενη Λέξη", Bounds{4680, 3360, 5655, 1215});
    auto& label1 = add_label("Label1", "", Bounds{240, 360, 5295, 615}, -1, &frame2);
    m_word_label = &label1;
    label1.set_font(sans(24));
    label1.set_back_colour(window_colour);
    label1.set_border_style(surface::BorderStyle::FixedSingle);

    auto& command1 = graphical("Command1", "Έξοδος", Bounds{7800, 600, 1575, 495}, 12);
    command1.on_click = [this] { Command1_Click(); };

    auto& frame1 = framed("Frame1", "Επιλογή Γράμματος", Bounds{1080, 4920, 9255, 3855});
    build_letter_buttons(frame1);

    auto& run = graphical("Run", "Νέο Παιχνίδι", Bounds{5640, 600, 1575, 495}, 12);
    run.on_click = [this] { Run_Click(); };

    // Run first, so that it holds the focus when the window opens; the letters follow from Ω back to Α.
    run.set_tab_index(0);
    frame1.set_tab_index(1);
    const int after_letters = 2 + 24;
    command1.set_tab_index(after_letters);
    frame2.set_tab_index(after_letters + 1);
    label1.set_tab_index(after_letters + 2);
    frame3.set_tab_index(after_letters + 3);
    label2.set_tab_index(after_letters + 4);
    set_focus(&run);
}

void Form1::build_letter_buttons(surface::Control& frame) {
    // Three rows of eight in the order of the alphabet; each button is named after the Latin key
    // that carries its letter on a Greek keyboard.
    for (int i = 0; i < 24; ++i) {
        const int row = i / 8;
        const int column = i % 8;
        const surface::keys::GreekKey& key = surface::keys::greek_keyboard[static_cast<std::size_t>(i)];
        auto& button = add_button(std::string(1, key.latin), surface::utf8::from_char(key.greek),
                                  Bounds{480.0 + 1080 * column, 600.0 + 1080 * row, 735, 615}, -1, &frame);
        button.set_style(ButtonStyle::Graphical);
        button.set_back_colour(button_colour);
        button.set_font(sans(13.5));
        button.set_tab_index(2 + 23 - i);
        button.on_click = [this, &button] { letter_click(button); };
        set_keys(surface::keys::greek_letter(key.greek), button);
    }
}

}  // namespace gallix_frames
