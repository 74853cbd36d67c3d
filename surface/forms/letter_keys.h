// The character keys that type a letter: both cases of a Latin capital, and every form of a Greek
// capital with the Latin key that carries it on a Greek keyboard.
#pragma once

#include <array>
#include <vector>

namespace surface::keys {

struct GreekKey {
    char latin;      // the key of a Latin layout that carries the letter on a Greek keyboard
    char32_t greek;  // the plain Greek capital
};

// The 24 letters of the Greek alphabet in their order, Α on A to Ω on V.
extern const std::array<GreekKey, 24> greek_keyboard;

// The capital and the small letter: 'A' and 'a' for U'A'.
std::vector<char32_t> latin_letter(char32_t capital);

// What a player may type for a Greek capital: the capital and the small letter with or without
// accents (Ά, ά, ΐ for Ι...), ς for Σ, and both cases of its Latin key (A and a for Α).
std::vector<char32_t> greek_letter(char32_t capital);

}  // namespace surface::keys
