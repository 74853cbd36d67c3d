// The directors game: New Game with its draw, and the judging of letters with the poster strips.
#include "directors/frm_directors.h"

#include <stdexcept>

#include "directors/messages.h"
#include "surface/text/code_page.h"
#include "surface/text/text.h"

namespace directors {

namespace {

// The strips in the order the wrong guesses uncover them: the outer ones first, the middle last.
constexpr const char* penalty_order[] = {"Pic1", "Pic5", "Pic2", "Pic4", "Pic3"};
constexpr int losing_wrongs = 5;

// Position i of the name owns a slot 1.5 units wide on the name band.
double slot_left(int position) { return 1.5 * position; }

}  // namespace

Frm_Directors::Frm_Directors(surface::Host& host, surface::RandomSource& random)
    : Form("Frm_Directors", host, random) {
    build_controls();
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
