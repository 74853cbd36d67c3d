// Frm_Directors: the window of the directors game, its game state and its handlers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "directors/words.h"
#include "surface/forms/form.h"

namespace directors {

class Frm_Directors : public surface::Form {
public:
    Frm_Directors(surface::Host& host, surface::RandomSource& random);

    // Game state, readable by tests; the window alone changes it.
    // Slot k (1 to 100) holds line k of the names file as last read; slot 0 and the slots past
    // the file's end are empty.
    std::string_view names(int slot) const;
    const std::string& fullName() const { return m_fullName; }
    std::int16_t nameLength() const { return m_nameLength; }
    std::int16_t revealed() const { return m_revealed; }
    std::int16_t wrongs() const { return m_wrongs; }
    // True from a New Game that drew a name until that game is won or lost.
    bool playing() const { return m_playing; }

private:
    // The window's caption, which every box of the game bears too.
    static inline const std::string title = "Directors";

    // The window as designed (layout.cpp), with each control's Click wired to its handler.
    void build_controls();
    void add_letter_buttons();

    void Cmd_NewGame_Click();
    void Cmd_Exit_Click();
    void Command_Click(char small_letter);
    void leksi(const std::string& x, const std::int16_t& n, const std::string& letter);
    void show_penalty_picture();
    void reveal(int position, const std::string& character);
    // Reads the names file anew into the table; false, after saying why, when no game can start.
    // It is called before the rules box, so that a file that cannot be used changes nothing, and
    // again after it, so that the name comes from the file as it is then.
    bool read_names();
    // Shows one of the names-file boxes of messages.h.
    void report_no_game(const std::string& text);

    // The names file as last read: a file that cannot be read leaves it as it was, and it is
    // nothing before the first reading.
    std::optional<Names> m_names;
    // The controls New Game shows and hides.
    std::array<surface::Control*, 26> m_letter_buttons{};
    std::array<surface::Control*, 5> m_strips{};
    std::string m_fullName;
    std::int16_t m_nameLength = 0;
    std::int16_t m_revealed = 0;
    std::int16_t m_wrongs = 0;
    std::string m_letter;
    bool m_playing = false;
};

}  // namespace directors
