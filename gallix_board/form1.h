// Form1 of the board game: the window, its game state and its handlers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gallix_board/letters.h"
#include "surface/forms/form.h"

namespace gallix_board {

class Form1 : public surface::Form {
public:
    Form1(surface::Host& host, surface::RandomSource& random);

    // Game state, readable by tests; the window alone changes it.
    const std::string& word() const { return m_word; }
    std::int16_t wordLength() const { return m_wordLength; }
    std::int16_t revealedCount() const { return m_revealedCount; }
    int stage() const { return m_stage; }
    bool gameStarted() const { return m_gameStarted; }
    bool letterFound() const { return m_letterFound; }
    std::int16_t letterCode() const { return m_letterCode; }
    std::int16_t position() const { return m_position; }

private:
    // The window as designed, in layout.cpp.
    void build_controls();
    void build_letters();

    void Form_Load();
    void Command2_Click();
    // The one handler behind all 24 letter buttons; `letter` counts from 0 for Α.
    void letter_Click(int letter);

    void StartNewGame();
    void EnableLetters();
    void DisableLetters();
    void JudgeLetter(const std::int16_t& code);
    void PrintLetter();
    void DeclareWin();
    void AdvanceGallows();

    // Prints the character at `position` into its slot; false for a position without one.
    bool print_slot();
    // Shows one of the word-file boxes of messages.h.
    void report_word_file(const std::string& text);

    // The letter buttons, Α to Ω.
    std::array<surface::Control*, letters::count> m_letter_buttons{};
    // Picture2 (the slots of the word), Picture1 (the gallows) and Label2 (the message), found once.
    surface::PictureBox* m_slots = nullptr;
    surface::PictureBox* m_gallows = nullptr;
    surface::Label* m_message = nullptr;
    std::string m_word;
    std::int16_t m_wordLength = 0;
    std::int16_t m_revealedCount = 0;
    int m_stage = 1;
    bool m_gameStarted = false;
    bool m_letterFound = false;
    std::int16_t m_letterCode = 0;
    std::int16_t m_position = 0;
};

}  // namespace gallix_board
