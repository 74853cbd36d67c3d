// The 24 letter buttons of the board game: which letter each one is, by its Windows-1253 codes and its name.
#pragma once

#include <string>

#include "surface/text/text.h"

namespace gallix_board::letters {

// The buttons Α to Ω, counted from 0.
inline constexpr int count = 24;

// The code of a button's capital: Α to Ω, where the code page has no letter at 210.
constexpr int capital_code(int letter) { return 193 + letter + (letter >= 17 ? 1 : 0); }
// Each button judges its small letter, whose code is its capital's plus 32.
constexpr int small_code(int letter) { return capital_code(letter) + 32; }
// A button is named after the capital it shows.
inline std::string name(int letter) { return surface::text::char_of(capital_code(letter)); }

}  // namespace gallix_board::letters
