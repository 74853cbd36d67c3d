// Numbers as the classic runtime treated them: 16-bit flags, rounding to integers, Int.
#pragma once

#include <cstdint>

namespace surface::numbers {

// Flags are 16-bit integers and true is all bits set.
inline constexpr std::int16_t True = -1;
inline constexpr std::int16_t False = 0;
constexpr std::int16_t flag(bool value) { return value ? True : False; }

// Nearest integer with ties to even (2.5 -> 2, 3.5 -> 4); throws RuntimeError(Overflow)
// when the rounded value does not fit, or for NaN and infinities.
std::int16_t to_integer(double value);
std::int32_t to_long(double value);

// The classic Int: the largest integer not above the value (-0.5 -> -1).
double int_floor(double value);

}  // namespace surface::numbers
