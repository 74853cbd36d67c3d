// The word-bank game's window as designed: its controls, their places, colours and fonts, and the keys.
#include <cstddef>
#include <string>

#include "gallix_words/form1.h"
#include "surface/forms/letter_keys.h"
#include "surface/text/text.h"

namespace gallix_words {

using surface::Bounds;
using surface::ButtonStyle;

namespace {

// The 26 letter buttons are one control array, clicked through one handler.
const std::string letter_array = "cmdLetter";

}  // namespace

// Runs from the constructor, before Form_Load can be called, because Form_Load writes to the
// progress label created here. The pointers kept in m_picture, m_progress and m_letters are what
// the game handlers later draw on, write to and hide.
void Form1::build_controls() {
    set_caption("Gallix, eis tin varvarikin Hangman by Mirovel");
    set_program_title("gallix_words");
    set_back_colour(0x8000000D);
    set_title_buttons(false, false);
    set_client_size(7980, 7140);

    m_picture = &add_picture_box("picGallix", Bounds{360, 240, 4695, 3615});
    m_picture->set_back_colour(0x00C0E0FF);

    const surface::Font command_font = surface::make_font("MS Sans Serif", 12, true);
    struct Command {
        const char* name;
        const char* caption;
        double top;
        surface::Colour colour;
        void (Form1::*handler)();
    };
    const Command commands[] = {
        {"cmdNewGame", "New Game", 360, 0x00C0FFC0, &Form1::cmdNewGame_Click},
        {"cmdAddNewWord", "Add a new word", 1560, 0x00C0FFFF, &Form1::cmdAddNewWord_Click},
        {"cmdExit", "Exit", 2880, 0x008080FF, &Form1::cmdExit_Click},
    };
    for (const Command& command : commands) {
        auto& button = add_button(command.name, command.caption, Bounds{5880, command.top, 1575, 855});
        button.set_style(ButtonStyle::Graphical);
        button.set_back_colour(command.colour);
        button.set_font(command_font);
        // The handler pointer is copied into the closure because the commands table is local and
        // gone once this method returns.
        button.on_click = [this, handler = command.handler] { (this->*handler)(); };
    }

    auto& progress = add_label("lblProgress", "", Bounds{360, 4320, 7335, 615});
    m_progress = &progress;
    progress.set_back_colour(0x0080FF80);
    progress.set_font(surface::make_font("MS Sans Serif", 24, true));

    // Nine letters to a row, so the last row holds eight. Z, with i = 25, falls in row 2, column
    // 7, at left 360 + 840 * 7 = 6240 and top 5400 + 600 * 2 = 6600.
    for (int i = 0; i < letter_count; ++i) {
        const int row = i / 9;
        const int column = i % 9;
        auto& letter = add_button(letter_array, surface::text::char_of(65 + i),
                                  Bounds{360.0 + 840 * column, 5400.0 + 600 * row, 615, 375}, i);
        letter.set_style(ButtonStyle::Graphical);
        letter.set_back_colour(0x00FFC0FF);
        set_keys(surface::keys::latin_letter(static_cast<char32_t>(U'A' + i)), letter);
        // The position here is the letter's code minus 65, the same index the letter flags use, so
        // cmdLetter_Click can turn a position back into a code.
        m_letters[static_cast<std::size_t>(i)] = &letter;
    }
    on_array_click(letter_array, [this](int index) { cmdLetter_Click(index); });
}

}  // namespace gallix_words
