// Frm_Directors as designed: the title, the two command buttons, the photograph, the rules, the strips and the letter grid.
#include "directors/frm_directors.h"

#include <cstddef>
#include <string>

#include "directors/artwork.h"
#include "surface/forms/letter_keys.h"

namespace directors {

using surface::Bounds;

namespace {

// The window, its heading and the five strips all take this one back colour, so it is changed here
// for all of them.
constexpr surface::Colour inactive_caption_text = 0x80000013;

struct LetterPlace {
    double left, top;
    int tab_index;
};

// The letter grid: four staggered rows, A to F, G to M, N to T and U to Z.
constexpr LetterPlace letter_places[26] = {
    {1680, 2640, 0},  {2160, 2640, 1},  {2640, 2640, 2},  {3120, 2640, 3},  {3600, 2640, 4},
    {4080, 2640, 5},  {1440, 3000, 6},  {1920, 3000, 7},  {2400, 3000, 10}, {2880, 3000, 8},
    {3360, 3000, 9},  {3840, 3000, 11}, {4320, 3000, 12}, {1440, 3360, 13}, {1920, 3360, 14},
    {2400, 3360, 15}, {2880, 3360, 16}, {3360, 3360, 17}, {3840, 3360, 18}, {4320, 3360, 19},
    {1680, 3720, 20}, {2160, 3720, 21}, {2640, 3720, 22}, {3120, 3720, 23}, {3600, 3720, 24},
    {4080, 3720, 25},
};

std::string button_name(char capital) { return std::string("Command") + capital; }

}  // namespace

// Runs once, from the constructor. The click handlers capture this, so the form must stay at its
// address while its buttons can be clicked. Tab indexes run without a gap: letters 0 to 25,
// heading 26, photograph 27, strips 28 to 32, command buttons 33 and 34.
void Frm_Directors::build_controls() {
    set_caption(title);
    set_program_title(title);
    set_client_size(12255, 10170);
    set_back_colour(inactive_caption_text);
    set_title_buttons(false, false);
    // reveal() sets no font of its own, so the letters of the name are printed in this one.
    surface().set_font(surface::make_font("MS Sans Serif", 13.5, true));

    auto& heading = add_label("Label1", "Directors", Bounds{0, 0, 6495, 975});
    heading.set_alignment(surface::Alignment::Centre);
    heading.set_back_colour(inactive_caption_text);
    heading.set_font(surface::make_font("MS Sans Serif", 36, true, true));
    heading.set_tab_index(26);

    const surface::Font command_font = surface::make_font("MS Sans Serif", 12, true);
    auto& new_game = add_button("Cmd_NewGame", "New Game", Bounds{6600, 0, 1575, 495});
    new_game.set_font(command_font);
    new_game.set_tab_index(33);
    new_game.on_click = [this] { Cmd_NewGame_Click(); };
    auto& exit = add_button("Cmd_Exit", "Exit", Bounds{6600, 600, 1575, 495});
    exit.set_font(command_font);
    exit.set_tab_index(34);
    exit.on_click = [this] { Cmd_Exit_Click(); };

    const surface::Font picture_font = surface::make_font("MS Sans Serif", 12);
    // The box starts 360 above the window's top edge, which cuts off the top of the picture, and
    // ends at -360 + 4455 = 4095, just past the strips' top at 4080.
    auto& photograph = add_picture_box("Picture1", Bounds{8160, -360, 4095, 4455});
    photograph.set_border_style(surface::BorderStyle::None);
    photograph.set_font(picture_font);
    photograph.set_picture(artwork::photograph());
    photograph.set_tab_index(27);

    // Both lines stop at 8160, where the photograph begins.
    add_line("Line1", 0, 1320, 8160, 1320);
    add_line("Line2", 0, 2520, 8160, 2520);

    // The strips go in before the letter buttons, so the bottom row of buttons lies over their
    // top edge; among the strips a later one lies over its left neighbour.
    const Bounds strips[] = {
        {0, 4080, 2295, 6135}, {2280, 4080, 2295, 6135}, {4320, 4080, 2895, 6135},
        {7200, 4080, 2535, 6135}, {9720, 4080, 2535, 6135},
    };
    for (int k = 1; k <= 5; ++k) {
        // show_penalty_picture() looks the strips up by these names, so they must match its
        // penalty_order; New Game hides them through m_strips instead.
        auto& strip = add_picture_box("Pic" + std::to_string(k), strips[k - 1]);
        strip.set_border_style(surface::BorderStyle::None);
        strip.set_back_colour(inactive_caption_text);
        strip.set_font(picture_font);
        strip.set_picture(artwork::strip(k));
        strip.set_visible(false);
        strip.set_tab_index(27 + k);
        m_strips[static_cast<std::size_t>(k - 1)] = &strip;
    }

    // The bottom row ends at 3720 + 375 = 4095, so it overlaps the strips by 15 units.
    add_letter_buttons();
}

void Frm_Directors::add_letter_buttons() {
    const surface::Font letter_font = surface::make_font("MS Sans Serif", 8.25, true);
    for (int i = 0; i < 26; ++i) {
        const char capital = static_cast<char>('A' + i);
        const LetterPlace& place = letter_places[i];
        auto& button = add_button(button_name(capital), std::string(1, capital), Bounds{place.left, place.top, 495, 375});
        button.set_font(letter_font);
        // The buttons stay hidden until a New Game has drawn a name.
        button.set_visible(false);
        button.set_tab_index(place.tab_index);
        // The letter is captured by value, so each button keeps its own. It must be a small one,
        // since Command_Click() subtracts 'a' to find the button again.
        button.on_click = [this, small = static_cast<char>('a' + i)] { Command_Click(small); };
        set_keys(surface::keys::latin_letter(static_cast<char32_t>(capital)), button);
        m_letter_buttons[static_cast<std::size_t>(i)] = &button;
    }
}

}  // namespace directors
