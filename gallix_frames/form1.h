// Form1 of the framed game: the window, its game state and its handlers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "surface/forms/form.h"
#include "surface/files/paths.h"

namespace gallix_frames {

class Form1 : public surface::Form {
public:
    // The word file is looked for in `word_folder`, the program's own folder unless a test says otherwise.
    Form1(surface::Host& host, surface::RandomSource& random,
          std::filesystem::path word_folder = surface::paths::program_folder());

    // Game state, readable by tests; the window alone changes it.
    bool gameActive() const { return m_gameActive; }
    const std::string& wantedWord() const { return m_wantedWord; }
    std::int16_t wordLength() const { return m_wordLength; }
    std::int16_t wrongGuesses() const { return m_wrongGuesses; }
    std::string_view letters(int p) const { return m_letters.at(static_cast<std::size_t>(p)); }
    std::string_view hiddenLetters(int p) const { return m_hiddenLetters.at(static_cast<std::size_t>(p)); }
    const std::string& word_file() const { return m_word_file; }

private:
    // The window as designed (layout.cpp), with each control's Click wired to its handler.
    void build_controls();
    void build_letter_buttons(surface::Control& frame);

    void Run_Click();
    void Command1_Click();
    void letter_click(surface::CommandButton& button);

    void InitialiseForm();
    std::optional<std::string> GetWordFromFile();
    void DynamicDeclare(std::int16_t N);
    void ConvertByteToStringArray(std::string_view A, std::vector<std::string_view>& B);
    void InitialiseVariables();

    void FindLetter(const std::string& chr, std::int16_t& index);
    void UpdateAfterGoodGuess(std::string& wordFound, std::int16_t number);
    void UpdateHiddenWord(std::string& temp, std::int16_t num);
    void PrintHiddenWordToScreen(const std::string& str);
    bool GameCompleted(const std::string& str) const;
    void UpdateAfterBadGuess();
    void TheEnd(bool found);
    void DrawPart(std::int16_t number);

    // Shows one of the word-file boxes of messages.h.
    void report_word_file(const std::string& text);

    std::string m_word_file;
    // Label1 (the masked word) and Label2 (the info line).
    surface::Control* m_word_label = nullptr;
    surface::Control* m_info_label = nullptr;

    bool m_gameActive = false;
    std::string m_wantedWord;
    std::int16_t m_wordLength = 0;
    // Arrays indexed from 1 like the window's own, so entry 0 is unused.
    // Each letter is a view of the code page's table of UTF-8 forms, and a hidden one of the star,
    // both of which last as long as the program, so a new game makes no string per letter.
    std::vector<std::string_view> m_letters;
    std::vector<std::string_view> m_hiddenLetters;
    std::vector<std::int16_t> m_positions;
    std::int16_t m_wrongGuesses = 0;
};

}  // namespace gallix_frames
