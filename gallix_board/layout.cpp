// The board game's window as designed: its controls, bounds, colours, fonts, captions, tab order and letter keys.
#include "gallix_board/form1.h"

#include <string>

#include "gallix_board/letters.h"
#include "surface/forms/letter_keys.h"
#include "surface/text/code_page.h"

namespace gallix_board {

using surface::Bounds;

namespace {

// Blanks the credits are laid out with, so that word wrap puts each piece on a line of its own.
std::string credits() {
    const std::string blanks[] = {std::string(4, ' '), std::string(17, ' '), std::string(31, ' '),
                                  std::string(32, ' ')};
    return blanks[0] + "Made by Zemvrotas" + blanks[1] + "A.M:418362" + blanks[2] + "13/01/2006" + blanks[3] +
           "Version 1.00";
}

}  // namespace

void Form1::build_controls() {
    set_caption("Form1");
    set_program_title("gallix_board");
    set_back_colour(0x80000006);
    set_client_size(9450, 8700);

    add_frame("Frame1", "Κρεμάλα έκδοση 1.00", Bounds{4680, 240, 4095, 495})
        .set_font(surface::make_font("Comic Sans MS", 14.25, true));
    m_slots = &add_picture_box("Picture2", Bounds{4440, 2760, 4575, 1095});
    build_letters();

    auto& new_game = add_button("Command2", "Καινούριο Παιχνίδι", Bounds{360, 4080, 3495, 615});
    new_game.set_font(surface::make_font("Comic Sans MS", 18, true));
    new_game.set_back_colour(0x8010000F);
    new_game.on_click = [this] { Command2_Click(); };

    m_gallows = &add_picture_box("Picture1", Bounds{360, 240, 3495, 3495});

    auto& credits_label = add_label("Label5", credits(), Bounds{4440, 960, 4575, 1455});
    credits_label.set_font(surface::make_font("Comic Sans MS", 11.25, true));
    credits_label.set_word_wrap(true);
    // Hidden behind Picture2, as the window was designed.
    add_label("Label4", "Label4", Bounds{5880, 3120, 1215, 495});
    add_label("Label3", "", Bounds{4440, 120, 4575, 855});
    auto& message = add_label("Label2", "", Bounds{4440, 4080, 4575, 615});
    m_message = &message;
    message.set_font(surface::make_font("Comic Sans MS", 21.75, true));
    message.set_back_colour(0x80000018);
    auto& panel = add_label("Label1", "", Bounds{360, 5040, 8655, 3135});
    panel.set_back_colour(0x80000018);
    panel.set_border_style(surface::BorderStyle::FixedSingle);

    int tab = 0;
    for (const char* name : {"Picture1", "Command2", "Label1"}) control(name).set_tab_index(tab++);
    for (int i = 0; i < letters::count; ++i) control(letters::name(i)).set_tab_index(tab++);
    for (const char* name : {"Picture2", "Frame1", "Label2", "Label3", "Label4", "Label5"})
        control(name).set_tab_index(tab++);
}

// Each button also answers the keys of its letter, so the keyboard plays as the mouse does.
void Form1::build_letters() {
    const surface::Font font = surface::make_font("Comic Sans MS", 24, true);
    for (int i = 0; i < letters::count; ++i) {
        const double left = 480.0 + 1080 * (i % 8);
        const double top = 5280.0 + 960 * (i / 8);
        const std::string name = letters::name(i);
        auto& button = add_button(name, name, Bounds{left, top, 800, 800});
        button.set_font(font);
        button.set_back_colour(0x80000007);
        button.on_click = [this, i] { letter_Click(i); };
        set_keys(surface::keys::greek_letter(surface::utf8::to_u32(name).front()), button);
        m_letter_buttons[static_cast<std::size_t>(i)] = &button;
    }
}

}  // namespace gallix_board
