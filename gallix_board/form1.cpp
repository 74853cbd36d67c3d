// The board game: the window, new game, letter judging, the slots of the word and the gallows stages.
#include "gallix_board/form1.h"

#include "gallix_board/gallows.h"
#include "gallix_board/messages.h"
#include "gallix_board/words.h"
#include "surface/text/code_page.h"
#include "surface/forms/letter_keys.h"
#include "surface/text/numbers.h"
#include "surface/text/text.h"

namespace gallix_board {

using surface::Bounds;
using surface::numbers::False;
using surface::numbers::True;

namespace {

constexpr int last_stage = 7;
const char* const box_title = "Κρεμάλα";

// Windows-1253 codes of the buttons' capitals: Α to Ω, where the code page has no letter at 210.
constexpr int capital_code(int letter) { return 193 + letter + (letter >= 17 ? 1 : 0); }
// Each button judges its small letter, whose code is its capital's plus 32.
constexpr int small_code(int letter) { return capital_code(letter) + 32; }
std::string letter_name(int letter) { return surface::text::char_of(capital_code(letter)); }

// Blanks the credits are laid out with, so that word wrap puts each piece on a line of its own.
std::string credits() {
    const std::string blanks[] = {std::string(4, ' '), std::string(17, ' '), std::string(31, ' '),
                                  std::string(32, ' ')};
    return blanks[0] + "Made by Zemvrotas" + blanks[1] + "A.M:418362" + blanks[2] + "13/01/2006" + blanks[3] +
           "Version 1.00";
}

// Cls, then ScaleTop, ScaleLeft (always 0), ScaleWidth and ScaleHeight in that order.
void clear_with_scale(surface::DrawingSurface& picture, double top, double width, double height) {
    picture.cls();
    picture.set_scale_top(top);
    picture.set_scale_left(0);
    picture.set_scale_width(width);
    picture.set_scale_height(height);
}

}  // namespace

Form1::Form1(surface::Host& host, surface::RandomSource& random) : Form("Form1", host, random) {
    build_controls();
    on_load = [this] { Form_Load(); };
}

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
    for (int i = 0; i < letter_count; ++i) control(letter_name(i)).set_tab_index(tab++);
    for (const char* name : {"Picture2", "Frame1", "Label2", "Label3", "Label4", "Label5"})
        control(name).set_tab_index(tab++);
}

void Form1::build_letters() {
    const surface::Font font = surface::make_font("Comic Sans MS", 24, true);
    for (int i = 0; i < letter_count; ++i) {
        const double left = 480.0 + 1080 * (i % 8);
        const double top = 5280.0 + 960 * (i / 8);
        auto& button = add_button(letter_name(i), letter_name(i), Bounds{left, top, 800, 800});
        button.set_font(font);
        button.set_back_colour(0x80000007);
        button.on_click = [this, i] { letter_Click(i); };
        set_keys(surface::keys::greek_letter(surface::utf8::to_u32(letter_name(i)).front()), button);
        m_letter_buttons[static_cast<std::size_t>(i)] = &button;
    }
}

void Form1::Form_Load() { DisableLetters(); }

void Form1::Command2_Click() { StartNewGame(); }

void Form1::EnableLetters() {
    for (surface::Control* button : m_letter_buttons) button->set_enabled(true);
}

void Form1::DisableLetters() {
    for (surface::Control* button : m_letter_buttons) button->set_enabled(false);
}

void Form1::StartNewGame() {
    // The file is read before anything changes, so a file that gives no game leaves the
    // finished or running game on show exactly as it was.
    const auto read = Words::read();
    if (!read) {
        report_word_file(messages::unreadable_word_file(read.error()));
        return;
    }
    const Words& words = read.value();
    if (const auto shortage = words.shortage()) {
        report_word_file(*shortage == surface::NoWord::NoLine ? messages::empty_word_file()
                                                              : messages::no_playable_word());
        return;
    }

    m_gameStarted = True;
    m_message->set_caption("");
    m_revealedCount = 0;
    EnableLetters();
    random().seed_from_clock();
    m_word = words.draw(random().next());
    m_wordLength = static_cast<std::int16_t>(surface::text::length(m_word));

    auto& slots = m_slots->surface();
    clear_with_scale(slots, 10, 48, -10);
    slots.set_font_size(25);
    slots.set_font_bold(true);
    const std::int16_t bound = m_wordLength;
    for (int i = 1; i <= bound; ++i) slots.line(4 * i, 1, 4 * i + 3, 1);

    m_stage = 1;
    auto& picture = m_gallows->surface();
    clear_with_scale(picture, 30, 30, -30);
    picture.set_auto_redraw(true);
    gallows::draw_empty(picture);
}

void Form1::letter_Click(int letter) {
    if (m_gameStarted == True) {
        m_letterFound = False;
        m_letterCode = static_cast<std::int16_t>(small_code(letter));
        JudgeLetter(m_letterCode);
        m_letter_buttons[static_cast<std::size_t>(letter)]->set_enabled(false);
    }
    if (m_revealedCount == m_wordLength) DeclareWin();
}

void Form1::JudgeLetter(const std::int16_t& code) {
    // A letter matches whatever its case or accent, so Άρης is won with Α and ς with Σ.
    const char32_t judged = surface::text::base_letter(surface::cp1253::decode(static_cast<std::uint8_t>(code)));
    const std::u32string letters = surface::utf8::to_u32(m_word);
    const std::int16_t bound = m_wordLength;
    for (std::int16_t p = 1; p <= bound; ++p) {
        if (surface::text::base_letter(letters[static_cast<size_t>(p - 1)]) != judged) continue;
        m_position = p;
        PrintLetter();
        m_letterFound = True;
    }
    if (m_letterFound == False) AdvanceGallows();
}

bool Form1::print_slot() {
    if (m_position < 1 || m_position > slot_count) return false;
    auto& slots = m_slots->surface();
    slots.set_current_x(4 * m_position);
    slots.set_current_y(6);
    slots.print(surface::text::char_at(m_word, m_position));
    return true;
}

void Form1::PrintLetter() {
    if (print_slot()) ++m_revealedCount;
}

void Form1::DeclareWin() {
    DisableLetters();
    m_message->set_caption(" Κέρδισες!!! ");
}

void Form1::AdvanceGallows() {
    auto& picture = m_gallows->surface();
    if (m_stage < last_stage) {
        gallows::draw_piece(picture, m_stage);
        ++m_stage;
        return;
    }
    picture.cls();
    gallows::draw_angel(picture);
    m_stage = 1;
    DisableLetters();
    // The whole word is shown, but not counted, so the win test after this click stays false.
    const std::int16_t bound = m_wordLength;
    for (std::int16_t p = 1; p <= bound; ++p) {
        m_position = p;
        print_slot();
    }
    m_message->set_caption(" Έχασες... ");
}

void Form1::report_word_file(const std::string& text) {
    message_box(text, box_title, surface::MessageIcon::Stop);
}

}  // namespace gallix_board
