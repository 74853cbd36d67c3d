// The system colour table of the desktop the windows were designed on, and colour resolution.
#include "surface/forms/colour.h"

#include <array>

namespace surface {

namespace {

// Default theme values of system colours 0 to 24, red green blue.
constexpr std::array<Rgb, 25> system_colours{{
    {212, 208, 200},  // 0 Scrollbar
    {0, 78, 152},     // 1 Background (desktop)
    {0, 84, 227},     // 2 ActiveTitle
    {122, 150, 223},  // 3 InactiveTitle
    {255, 255, 255},  // 4 Menu
    {255, 255, 255},  // 5 Window
    {0, 0, 0},        // 6 WindowFrame
    {0, 0, 0},        // 7 MenuText
    {0, 0, 0},        // 8 WindowText
    {255, 255, 255},  // 9 TitleText
    {212, 208, 200},  // 10 ActiveBorder
    {212, 208, 200},  // 11 InactiveBorder
    {128, 128, 128},  // 12 AppWorkspace
    {49, 106, 197},   // 13 Hilight
    {255, 255, 255},  // 14 HilightText
    {236, 233, 216},  // 15 ButtonFace
    {172, 168, 153},  // 16 ButtonShadow
    {172, 168, 153},  // 17 GrayText
    {0, 0, 0},        // 18 ButtonText
    {216, 228, 248},  // 19 InactiveTitleText
    {255, 255, 255},  // 20 ButtonHilight
    {113, 111, 100},  // 21 ButtonDkShadow
    {241, 239, 226},  // 22 ButtonLight
    {0, 0, 0},        // 23 InfoText
    {255, 255, 225},  // 24 InfoWindow
}};

}  // namespace

Rgb resolve(Colour colour) {
    if (colour & 0x80000000u) {
        // Extra bits above the low byte (as in &H8010000F&) do not change which colour is meant.
        const unsigned index = colour & 0xFFu;
        if (index < system_colours.size()) return system_colours[index];
        return {0, 0, 0};
    }
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

}  // namespace surface
