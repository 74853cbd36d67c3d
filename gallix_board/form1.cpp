// The board game: new game, letter judging, the slots of the word and the gallows stages.
#include "gallix_board/form1.h"

#include "gallix_board/gallows.h"
#include "gallix_board/letters.h"
#include "gallix_board/messages.h"
#include "gallix_board/words.h"
#include "surface/text/code_page.h"
#include "surface/text/text.h"

namespace gallix_board {

namespace {

constexpr int last_stage = 7;
const char* const box_title = "Κρεμάλα";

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

    m_gameStarted = true;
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
    if (m_gameStarted) {
        m_letterFound = false;
        m_letterCode = static_cast<std::int16_t>(letters::small_code(letter));
        JudgeLetter(m_letterCode);
        m_letter_buttons[static_cast<std::size_t>(letter)]->set_enabled(false);
    }
    if (m_revealedCount == m_wordLength) DeclareWin();
}

void Form1::JudgeLetter(const std::int16_t& code) {
    // A letter matches whatever its case or accent, so Άρης is won with Α and ς with Σ.
    const char32_t judged = surface::text::base_letter(surface::cp1253::decode(static_cast<std::uint8_t>(code)));
    const std::u32string characters = surface::utf8::to_u32(m_word);
    const std::int16_t bound = m_wordLength;
    for (std::int16_t p = 1; p <= bound; ++p) {
        if (surface::text::base_letter(characters[static_cast<size_t>(p - 1)]) != judged) continue;
        m_position = p;
        PrintLetter();
        m_letterFound = true;
    }
    if (!m_letterFound) AdvanceGallows();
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
