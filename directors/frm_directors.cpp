// The directors game: the window, New Game with its draw, and the judging of letters with the poster strips.
#include "directors/frm_directors.h"

#include <stdexcept>

#include "directors/artwork.h"
#include "directors/messages.h"
#include "surface/text/code_page.h"
#include "surface/forms/letter_keys.h"
#include "surface/text/text.h"

namespace directors {

using surface::Bounds;

namespace {

const std::string title = "Directors";
constexpr surface::Colour inactive_caption_text = 0x80000013;

// The strips in the order the wrong guesses uncover them: the outer ones first, the middle last.
constexpr const char* penalty_order[] = {"Pic1", "Pic5", "Pic2", "Pic4", "Pic3"};
constexpr int losing_wrongs = 5;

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

// Position i of the name owns a slot 1.5 units wide on the name band.
double slot_left(int position) { return 1.5 * position; }

}  // namespace

Frm_Directors::Frm_Directors(surface::Host& host, surface::RandomSource& random)
    : Form("Frm_Directors", host, random) {
    build_controls();
}

void Frm_Directors::build_controls() {
    set_caption(title);
    set_program_title(title);
    set_client_size(12255, 10170);
    set_back_colour(inactive_caption_text);
    set_title_buttons(false, false);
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
    auto& photograph = add_picture_box("Picture1", Bounds{8160, -360, 4095, 4455});
    photograph.set_border_style(surface::BorderStyle::None);
    photograph.set_font(picture_font);
    photograph.set_picture(artwork::photograph());
    photograph.set_tab_index(27);

    add_line("Line1", 0, 1320, 8160, 1320);
    add_line("Line2", 0, 2520, 8160, 2520);

    // The strips go in before the letter buttons, so the bottom row of buttons lies over their
    // top edge; among the strips a later one lies over its left neighbour.
    const Bounds strips[] = {
        {0, 4080, 2295, 6135}, {2280, 4080, 2295, 6135}, {4320, 4080, 2895, 6135},
        {7200, 4080, 2535, 6135}, {9720, 4080, 2535, 6135},
    };
    for (int k = 1; k <= 5; ++k) {
        auto& strip = add_picture_box("Pic" + std::to_string(k), strips[k - 1]);
        strip.set_border_style(surface::BorderStyle::None);
        strip.set_back_colour(inactive_caption_text);
        strip.set_font(picture_font);
        strip.set_picture(artwork::strip(k));
        strip.set_visible(false);
        strip.set_tab_index(27 + k);
        m_strips[static_cast<std::size_t>(k - 1)] = &strip;
    }

    add_letter_buttons();
}

void Frm_Directors::add_letter_buttons() {
    const surface::Font letter_font = surface::make_font("MS Sans Serif", 8.25, true);
    for (int i = 0; i < 26; ++i) {
        const char capital = static_cast<char>('A' + i);
        const LetterPlace& place = letter_places[i];
        auto& button = add_button(button_name(capital), std::string(1, capital), Bounds{place.left, place.top, 495, 375});
        button.set_font(letter_font);
        button.set_visible(false);
        button.set_tab_index(place.tab_index);
        button.on_click = [this, small = static_cast<char>('a' + i)] { Command_Click(small); };
        set_keys(surface::keys::latin_letter(static_cast<char32_t>(capital)), button);
        m_letter_buttons[static_cast<std::size_t>(i)] = &button;
    }
}

void Frm_Directors::Cmd_Exit_Click() { surface::end_program(); }

std::string_view Frm_Directors::names(int slot) const {
    if (slot < 0 || slot > max_names) throw std::out_of_range("no slot " + std::to_string(slot) + " in the table of names");
    return m_names ? m_names->line(static_cast<std::size_t>(slot)) : std::string_view();
}

bool Frm_Directors::read_names() {
    auto read = Names::read();
    if (!read) {
        report_no_game(messages::unreadable_names_file(read.error()));
        return false;
    }
    m_names = std::move(read.value());
    if (const auto shortage = m_names->shortage()) {
        report_no_game(*shortage == surface::NoWord::NoLine ? messages::empty_names_file() : messages::no_playable_name());
        return false;
    }
    return true;
}

void Frm_Directors::Cmd_NewGame_Click() {
    // The file is looked at before anything changes, so a file that cannot be used leaves the game
    // in progress and the window exactly as they were.
    if (!read_names()) return;

    m_revealed = 0;
    m_wrongs = 0;
    for (surface::Control* strip : m_strips) strip->set_visible(false);
    surface().cls();
    message_box("Try to find the full name of a director.If you do 5 mistakes,you'll lose the game.", title);

    // The name comes from the file as it is once the rules are read.
    if (!read_names()) {
        m_playing = false;
        for (surface::Control* button : m_letter_buttons) button->set_visible(false);
        return;
    }
    random().seed_from_clock();
    m_fullName = m_names->draw(random().next());
    m_nameLength = static_cast<std::int16_t>(surface::text::length(m_fullName));

    auto& window = surface();
    window.scale(0, 50, 50, 0);
    const std::int16_t bound = m_nameLength;
    std::size_t pos = 0;
    for (int i = 1; i <= bound; ++i) {
        if (surface::utf8::next(m_fullName, pos) != U' ')
            window.line(slot_left(i) - 1, 40, slot_left(i) - 0.1, 40, surface::colours::black);
    }
    for (surface::Control* button : m_letter_buttons) button->set_visible(true);
    m_playing = true;
}
void Frm_Directors::Command_Click(char small_letter) {
    m_letter = std::string(1, small_letter);
    // A won or lost game takes no more letters; the button still goes, as it always has.
    if (m_playing) leksi(m_fullName, m_nameLength, m_letter);
    m_letter_buttons[static_cast<std::size_t>(small_letter - 'a')]->set_visible(false);
}

void Frm_Directors::leksi(const std::string& x, const std::int16_t& n, const std::string& letter) {
    std::int16_t missed = 0;
    std::int16_t spaces = 0;
    // A letter stands for every position that holds it, in either case and with any accent, and
    // each revealed position shows the name's own character.
    const char32_t capital = surface::text::base_letter(surface::utf8::to_u32(letter).at(0));
    const std::u32string characters = surface::utf8::to_u32(x);
    const std::int16_t bound = n;
    for (int i = 1; i <= bound; ++i) {
        const char32_t c = characters.at(static_cast<std::size_t>(i - 1));
        if (c == U' ') {
            ++spaces;
        } else if (surface::text::base_letter(c) == capital) {
            reveal(i, surface::utf8::from_char(c));
            ++m_revealed;
        } else {
            ++missed;
        }
    }

    if (m_revealed + spaces == n) {
        m_playing = false;
        message_box("Congratulations.You have won.", title);
        m_revealed = 0;
        m_wrongs = 0;
    }
    if (missed + spaces == n) ++m_wrongs;
    show_penalty_picture();
}

void Frm_Directors::show_penalty_picture() {
    if (m_wrongs < 1 || m_wrongs > losing_wrongs) return;
    control(penalty_order[m_wrongs - 1]).set_visible(true);
    if (m_wrongs < losing_wrongs) return;
    m_playing = false;
    message_box("Sorry,you didn't find it.Try Again Later", title);
    m_wrongs = 0;
    m_revealed = 0;
    // The whole name is written out over the blanks and whatever was found.
    std::size_t pos = 0;
    for (int i = 1; i <= m_nameLength; ++i) {
        const std::size_t start = pos;
        surface::utf8::next(m_fullName, pos);
        reveal(i, m_fullName.substr(start, pos - start));
    }
}

void Frm_Directors::reveal(int position, const std::string& character) {
    auto& window = surface();
    window.pset(slot_left(position) - 0.9, 41.5, surface::colours::white);
    window.print(character);
}

void Frm_Directors::report_no_game(const std::string& text) {
    message_box(text, title, surface::MessageIcon::Stop);
}

}  // namespace directors
