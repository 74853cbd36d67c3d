// Frm_Directors: the window of the directors game, its game state and its handlers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "surface/form.h"
#include "surface/result.h"

namespace directors {

class Frm_Directors : public surface::Form {
public:
    Frm_Directors(surface::Host& host, surface::RandomSource& random);

    // Game state, readable by tests; the window alone changes it.
    const std::string& names(int slot) const { return m_names.at(static_cast<std::size_t>(slot)); }
    const std::string& fullName() const { return m_fullName; }
    std::int16_t nameLength() const { return m_nameLength; }
    std::int16_t revealed() const { return m_revealed; }
    std::int16_t wrongs() const { return m_wrongs; }
    // True from a New Game that drew a name until that game is won or lost.
    bool playing() const { return m_playing; }

private:
    void build_controls();
    void add_letter_buttons();
    void Cmd_NewGame_Click();
    void Cmd_Exit_Click();
    void Command_Click(char small_letter);
    void leksi(const std::string& x, const std::int16_t& n, const std::string& letter);
    void show_penalty_picture();
    void reveal(int position, const std::string& character);
    // Reads the names into the table and finds the slots that can be played; false, after
    // saying why, when no game can start.
    bool load_names(std::vector<int>& playable_slots);
    void report_no_game(const surface::FileError& error);
    void report_no_game(const std::string& what_went_wrong, const std::string& what_to_do);

    std::array<std::string, 101> m_names{};
    std::string m_fullName;
    std::int16_t m_nameLength = 0;
    std::int16_t m_revealed = 0;
    std::int16_t m_wrongs = 0;
    std::string m_letter;
    bool m_playing = false;
};

}  // namespace directors
