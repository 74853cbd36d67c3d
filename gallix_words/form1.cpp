// The word-bank game: new game, letter check, progress line, gallows and adding words.
#include "gallix_words/form1.h"

#include <cstddef>
#include <utility>

#include "gallix_words/messages.h"
#include "gallix_words/words.h"
#include "surface/files/paths.h"
#include "surface/text/code_page.h"
#include "surface/text/text.h"

namespace gallix_words {

namespace {

// Runs the word-bank game from the form's events. A new game reads the bank, draws a word and
// resets the counters, the letter flags and the picture. Each letter press then goes through
// ElegxosLetter, which either marks the letter as found and rebuilds the progress line or adds one
// stroke to the gallows. m_GameActive gates the letters: only a new game sets it, and a win, a
// loss or loading the form clears it. Letters are flagged by slot, 0 for A to 25 for Z.
constexpr std::string_view unguessed = " _ ";

// The index of the letter button a character of the word needs, or -1: an accented letter
// needs the button of its plain letter, so CAFÉ is found with E.
int letter_slot(char32_t character) {
    const char32_t base = surface::text::base_letter(character);
    return base >= U'A' && base <= U'Z' ? static_cast<int>(base - U'A') : -1;
}

}  // namespace

Form1::Form1(surface::Host& host, surface::RandomSource& random) : Form("Form1", host, random) {
    build_controls();
    on_load = [this] { Form_Load(); };
}

void Form1::Form_Load() {
    m_GameActive = false;
    m_progress->set_caption("");
}

void Form1::cmdExit_Click() { surface::end_program(); }

// A bank that can't be read or holds no word is reported before any game state changes, so a game
// in progress goes on with its own word. The bank is read again for every game, so a word added a
// moment ago can already be drawn.
void Form1::cmdNewGame_Click() {
    random().seed_from_clock();
    auto words = Words::read();
    if (!words) {
        report_unreadable_word_bank(reading_failure(words.error()));
        return;
    }
    if (const auto shortage = words.value().shortage()) {
        report_unreadable_word_bank(wordless_bank(*shortage));
        return;
    }
    m_TargetWord = surface::text::upper(words.value().draw(random().next()));

    m_WrongGuesses = 0;
    m_DistinctLetters = 0;
    m_LetterToFind.fill(false);
    m_LetterGuessed.fill(false);
    // The progress line is built whole and then shown.
    std::string line;
    for (const char32_t c : surface::utf8::to_u32(m_TargetWord)) {
        if (const int slot = letter_slot(c); slot >= 0) {
            // Counted before the flag is set, so a repeated letter counts once: BANANA gives 3,
            // for B, A and N.
            if (!m_LetterToFind[static_cast<std::size_t>(slot)]) ++m_DistinctLetters;
            m_LetterToFind[static_cast<std::size_t>(slot)] = true;
        }
        // A character without a button, such as a hyphen, gets the same blank, and progress_line
        // keeps it blank.
        line += unguessed;
    }
    m_progress->set_caption(std::move(line));
    m_FoundLetters = 0;
    m_GameActive = true;
    // Must come before any wrong letter is drawn: step 0 clears the picture and sets the scale the
    // later strokes rely on.
    DrawHangMan(0);
    for (surface::CommandButton* letter : m_letters) letter->set_visible(true);
}

void Form1::cmdLetter_Click(int /*Index*/) {
    // The pressed button is found by its Value, as the game has always done.
    for (int i = 0; i < letter_count; ++i) {
        surface::CommandButton& button = *m_letters[static_cast<std::size_t>(i)];
        if (button.value()) {
            ElegxosLetter(static_cast<std::int16_t>(65 + i));
            // Hidden after a right or a wrong guess alike, until the next new game shows all the
            // letters again.
            button.set_visible(false);
        }
    }
}

void Form1::ElegxosLetter(std::int16_t inLetter) {
    if (!m_GameActive) return;
    if (inLetter < 65 || inLetter > 90) return;
    const auto k = static_cast<std::size_t>(inLetter - 65);
    if (m_LetterToFind[k]) {
        // Once cleared, the same letter would count as wrong if it came again.
        m_LetterToFind[k] = false;
        ++m_FoundLetters;
        m_LetterGuessed[k] = true;
        m_progress->set_caption(progress_line());
        if (m_FoundLetters == m_DistinctLetters) {
            // Cleared before the box opens, so a letter that arrives while it is shown is ignored.
            m_GameActive = false;
            message_box("Megale to vrikes!!", "Victory");
        }
    } else {
        ++m_WrongGuesses;
        DrawHangMan(m_WrongGuesses);
    }
}

// Rebuilds the whole line from the target word, so one guess uncovers every place of its letter.
// The word's own character is shown: guessing E in CAFÉ uncovers É.
std::string Form1::progress_line() const {
    std::string line;
    for (char32_t c : surface::utf8::to_u32(m_TargetWord)) {
        const int slot = letter_slot(c);
        if (slot >= 0 && m_LetterGuessed[static_cast<std::size_t>(slot)])
            line += surface::utf8::from_char(c);
        else
            line += unguessed;
    }
    return line;
}

// Each step draws only its own part over what is already there, so the steps must come in order
// from 0 as m_WrongGuesses rises by one.
void Form1::DrawHangMan(std::int16_t Health) {
    auto& picture = m_picture->surface();
    switch (Health) {
    case 0:
        picture.cls();
        // Both axes run from -1 to 11, with y growing upwards: the ground lies at y = 0 and the
        // beam at y = 10.
        picture.scale(-1, 11, 11, -1);
        picture.line(0, 0, 4, 0);
        picture.line(2, 0, 2, 10);
        // Continues from the end of the post at (2, 10), first along the beam and then down the
        // rope to (6, 9.5), where the head's circle begins.
        picture.line_to(6, 10);
        picture.line_to(6, 9.5);
        break;
    case 1:
        picture.circle(6, 9, 0.5);
        break;
    case 2:
        picture.line(6, 8.5, 6, 6.5);
        break;
    case 3:
        picture.line(6, 6.5, 5, 7.5);
        break;
    case 4:
        picture.line(6, 6.5, 7, 7.5);
        break;
    case 5:
        picture.line(6, 6.5, 6, 4);
        break;
    case 6:
        picture.line(6, 4, 5, 2.5);
        break;
    case 7:
        picture.line(6, 4, 7, 2.5);
        m_GameActive = false;
        message_box("Sigxaritiria, XASATE!!", "LOSER");
        message_box(m_TargetWord, "Krimeni Leksi");
        break;
    default:
        break;
    }
}

void Form1::cmdAddNewWord_Click() {
    const std::string typed = input_box("Dose nea leksi:\r\nKseni ennoeitai!!\r\nKai fisika me CapsLock!", "Nea Leksi!");
    // An empty answer stores nothing and shows no message.
    if (typed.empty()) return;
    if (auto stored = append_to_word_bank(typed); !stored) report_word_not_stored(typed, stored.error());
}

void Form1::report_unreadable_word_bank(const WordBankTrouble& trouble) {
    // The reason is set right after the bank's path, so it has to read as the rest of that
    // sentence, such as "does not exist".
    message_box("No game can start: the word bank " + std::string(word_bank_path) + " " + trouble.reason +
                    ".\n\nOn this machine it is the file\n" + surface::paths::where(word_bank_path) + "\n\n" +
                    trouble.advice,
                "Gallix", surface::MessageIcon::Stop);
}

void Form1::report_word_not_stored(const std::string& typed, const surface::FileError& error) {
    const WordBankTrouble trouble = writing_failure(error);
    message_box("The word \"" + typed + "\" was not stored: " + trouble.reason + ".\n\nThe word bank " +
                    std::string(word_bank_path) + " (" + surface::paths::where(word_bank_path) + ") is unchanged.\n\n" +
                    trouble.advice,
                "Nea Leksi!", surface::MessageIcon::Stop);
}

}  // namespace gallix_words
