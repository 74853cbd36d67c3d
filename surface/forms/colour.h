// Colours as the forms layer stores them: system colours by number, others as &H00BBGGRR& values.
#pragma once

#include <cstdint>

namespace surface {

// A colour value as the windows are designed with: &H800000nn& names system colour nn,
// anything else is &H00BBGGRR& with red in the low byte.
using Colour = std::uint32_t;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colours {
constexpr Colour black = 0x000000;
constexpr Colour white = 0xFFFFFF;
constexpr Colour system(int index) { return 0x80000000u | static_cast<std::uint32_t>(index); }
// The defaults that controls start with before a window sets its own.
constexpr Colour button_face = system(15);
constexpr Colour button_text = system(18);
constexpr Colour window_text = system(8);
constexpr Colour window_background = system(5);
}  // namespace colours

// The red, green and blue parts a colour value stands for, system colours looked up in the
// one table of the desktop's default theme.
Rgb resolve(Colour colour);

// The colour value of plain red, green and blue parts (the RGB function of the classic runtime).
constexpr Colour rgb(int red, int green, int blue) {
    return static_cast<Colour>(red & 0xFF) | (static_cast<Colour>(green & 0xFF) << 8) |
           (static_cast<Colour>(blue & 0xFF) << 16);
}

}  // namespace surface
