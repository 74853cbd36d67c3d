// Form1 of the word-bank game: the window, its game state and its handlers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gallix_words/messages.h"
#include "surface/forms/form.h"
#include "surface/files/file_error.h"

namespace gallix_words {

class Form1 : public surface::Form {
public:
    Form1(surface::Host& host, surface::RandomSource& random);

    // Game state, readable by tests; the window alone changes it.
    const std::string& TargetWord() const { return m_TargetWord; }
    std::int16_t WrongGuesses() const { return m_WrongGuesses; }
    std::int16_t DistinctLetters() const { return m_DistinctLetters; }
    std::int16_t FoundLetters() const { return m_FoundLetters; }
    bool GameActive() const { return m_GameActive; }
    bool LetterToFind(int k) const { return m_LetterToFind.at(static_cast<std::size_t>(k)); }
    bool LetterGuessed(int k) const { return m_LetterGuessed.at(static_cast<std::size_t>(k)); }

private:
    // Builds the window as designed and wires its handlers; in layout.cpp.
    void build_controls();
    void Form_Load();
    void cmdNewGame_Click();
    void cmdAddNewWord_Click();
    void cmdExit_Click();
    void cmdLetter_Click(int Index);
    void ElegxosLetter(std::int16_t inLetter);
    void DrawHangMan(std::int16_t Health);
    std::string progress_line() const;
    void report_unreadable_word_bank(const WordBankTrouble& trouble);
    void report_word_not_stored(const std::string& typed, const surface::FileError& error);

    // The members of the letter array, A to Z.
    static constexpr int letter_count = 26;
    std::array<surface::CommandButton*, letter_count> m_letters{};
    surface::Label* m_progress = nullptr;
    surface::PictureBox* m_picture = nullptr;
    std::string m_TargetWord;
    std::int16_t m_WrongGuesses = 0;
    // Indexed by code - 65, A to Z; the 27th entry is cleared with the others and never set.
    std::array<bool, 27> m_LetterToFind{};
    std::array<bool, 27> m_LetterGuessed{};
    std::int16_t m_DistinctLetters = 0;
    std::int16_t m_FoundLetters = 0;
    bool m_GameActive = false;
};

}  // namespace gallix_words
