// The framed game: new game from the word file, letter guesses, the info line and the figure.
#include "gallix_frames/form1.h"

#include <string_view>

#include "gallix_frames/messages.h"
#include "gallix_frames/words.h"
#include "surface/text/code_page.h"
#include "surface/text/text.h"

namespace gallix_frames {

namespace {

constexpr surface::Colour black = 0x00000000;
constexpr surface::Colour green = 0x0000FF00;
constexpr surface::Colour blue = 0x00FF0000;

constexpr std::int16_t tries = 7;
const std::string game_over_title = "Τέλος Παιχνιδιού";
const std::string last_try = "ΕΧΕΤΕ ΜΙΑ ΤΕΛΕΥΤΑΙΑ ΠΡΟΣΠΑΘΕΙΑ!";
const std::string won = "ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ";
const std::string good_luck = "Έχετε " + std::to_string(tries) + " προσπάθειες. Καλή επιτυχία!";

}  // namespace

Form1::Form1(surface::Host& host, surface::RandomSource& random, std::filesystem::path word_folder)
    : Form("Form1", host, random), m_word_file(word_file_path(word_folder)) {
    build_controls();
}

void Form1::Command1_Click() { unload(); }

void Form1::Run_Click() {
    // The file is read before anything is reset, so a file that cannot make a game leaves the
    // game on the window as it was.
    const std::optional<std::string> line = GetWordFromFile();
    if (!line) return;
    InitialiseForm();
    m_gameActive = true;
    m_wantedWord = surface::text::upper(*line);
    m_wordLength = static_cast<std::int16_t>(surface::text::length(m_wantedWord));
    DynamicDeclare(m_wordLength);
    // Every word drawn holds only characters of the code page, so the conversion cannot fail.
    const std::string wordBytes = surface::cp1253::encode_text(m_wantedWord).value_or(std::string());
    ConvertByteToStringArray(wordBytes, m_letters);
    InitialiseVariables();
}

void Form1::InitialiseForm() {
    surface().refresh();
    // Label1 and Label2, the window's only labels, take their new captions from
    // InitialiseVariables in this same click, before anything is painted, so they need no emptying.
    for (surface::Control* control : controls()) {
        if (control->kind() == surface::ControlKind::CommandButton) control->set_enabled(true);
    }
}

std::optional<std::string> Form1::GetWordFromFile() {
    const auto read = Words::read(m_word_file);
    if (!read) {
        report_word_file(messages::unreadable_word_file(read.error()));
        return std::nullopt;
    }
    const Words& words = read.value();
    if (const auto shortage = words.shortage()) {
        report_word_file(*shortage == surface::NoWord::NoLine ? messages::empty_word_file(m_word_file)
                                                               : messages::no_playable_word(m_word_file));
        return std::nullopt;
    }
    random().seed_from_clock();
    return words.draw(random().next());
}

void Form1::DynamicDeclare(std::int16_t N) {
    // The click makes the word's bytes whole from the word, so only the arrays that are filled
    // letter by letter are dimensioned here.
    const auto size = static_cast<std::size_t>(N) + 1;
    m_letters.assign(size, std::string_view());
    m_positions.assign(size, 0);
    m_hiddenLetters.assign(size, std::string_view());
}

void Form1::ConvertByteToStringArray(std::string_view A, std::vector<std::string_view>& B) {
    for (std::size_t i = 0; i < A.size(); ++i) B[i + 1] = surface::cp1253::utf8_form(static_cast<std::uint8_t>(A[i]));
}

void Form1::InitialiseVariables() {
    m_wrongGuesses = 0;
    m_gameActive = true;
    const auto N = static_cast<std::size_t>(m_wordLength);
    m_hiddenLetters[1] = m_letters[1];
    m_hiddenLetters[N] = m_letters[N];
    for (std::size_t p = 2; p < N; ++p) m_hiddenLetters[p] = "*";
    const std::size_t stars = N > 2 ? N - 2 : 0;
    std::string masked(m_letters[1]);
    masked.append(stars, '*');
    masked += m_letters[N];
    m_word_label->set_caption(masked);
    m_info_label->set_caption(good_luck);
}

void Form1::letter_click(surface::CommandButton& button) {
    if (!m_gameActive) return;
    button.set_enabled(false);
    std::int16_t count = 0;
    FindLetter(button.caption(), count);
    if (count != 0) {
        std::string masked;
        UpdateAfterGoodGuess(masked, count);
    } else {
        UpdateAfterBadGuess();
    }
}

void Form1::FindLetter(const std::string& chr, std::int16_t& index) {
    index = 1;
    // The ends are shown from the start, so only the letters between them are searched. An
    // accented letter is found with the button of its plain letter.
    for (std::size_t p = 2; p + 1 < m_letters.size(); ++p) {
        if (surface::text::base_letters(m_letters[p]) == chr) {
            m_positions[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(p);
            ++index;
        }
    }
    --index;
}

void Form1::UpdateAfterGoodGuess(std::string& wordFound, std::int16_t number) {
    UpdateHiddenWord(wordFound, number);
    PrintHiddenWordToScreen(wordFound);
    if (GameCompleted(wordFound)) TheEnd(true);
}

void Form1::UpdateHiddenWord(std::string& temp, std::int16_t num) {
    temp.clear();
    // The word's own character is revealed (Ά for a guessed Α), so the masked word becomes the
    // word itself once no star is left.
    for (std::int16_t i = 1; i <= num; ++i) {
        const auto p = static_cast<std::size_t>(m_positions[static_cast<std::size_t>(i)]);
        m_hiddenLetters[p] = m_letters[p];
    }
    for (std::size_t p = 1; p < m_hiddenLetters.size(); ++p) temp += m_hiddenLetters[p];
}

void Form1::PrintHiddenWordToScreen(const std::string& str) { m_word_label->set_caption(str); }

bool Form1::GameCompleted(const std::string& str) const { return str == m_wantedWord; }

void Form1::UpdateAfterBadGuess() {
    ++m_wrongGuesses;
    const int remaining = tries - m_wrongGuesses;
    m_info_label->set_caption(remaining > 1 ? "Έχετε ακόμη " + std::to_string(remaining) + " προσπάθειες!"
                                            : last_try);
    DrawPart(m_wrongGuesses);
    if (m_wrongGuesses == tries) TheEnd(false);
}

void Form1::TheEnd(bool found) {
    m_gameActive = false;
    if (found) {
        message_box(won, game_over_title, surface::MessageIcon::Stop);
        m_info_label->set_caption(won);
    } else {
        message_box("Δυστυχώς το παιχνίδι τελείωσε. Χάσατε!", game_over_title, surface::MessageIcon::Stop);
        m_info_label->set_caption("Κρίμα... Η λέξη είναι : " + m_wantedWord);
    }
}

void Form1::DrawPart(std::int16_t number) {
    auto& s = surface();
    // The scale spans the client area as it is now, so a resized window gets its part in proportion.
    s.scale(-500, 500, 500, -500);
    s.set_draw_width(4);
    switch (number) {
    case 1:  // ground and post
        s.line(-400, 0, -410, 400, black, true);
        s.line(-470, 0, -100, -10, green, true);
        break;
    case 2:  // beam and brace
        s.line(-410, 400, -200, 410, black, true);
        s.line(-410, 350, -300, 400, black);
        break;
    case 3:  // head
        s.circle(-200, 300, 20, blue);
        break;
    case 4:  // body
        s.line(-200, 270, -200, 190, blue);
        break;
    case 5:  // arms
        s.line(-220, 240, -180, 240, blue);
        break;
    case 6:  // legs
        s.line(-200, 190, -220, 140, blue);
        s.line(-200, 190, -180, 140, blue);
        break;
    case 7:  // rope
        s.line(-200, 330, -200, 400, black);
        break;
    default:
        break;
    }
}

void Form1::report_word_file(const std::string& text) {
    message_box(text, caption(), surface::MessageIcon::Stop);
}

}  // namespace gallix_frames
