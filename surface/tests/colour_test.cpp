// Colour values: system colours from the theme table, others as &H00BBGGRR&.
#include <gtest/gtest.h>

#include "surface/forms/colour.h"

namespace surface {
namespace {

TEST(Colour, ResolvesSystemAndPlainValues) {
    struct Case {
        Colour value;
        Rgb rgb;
    };
    const Case cases[] = {
        {0x8000000D, {49, 106, 197}},   // highlight
        {0x80000013, {216, 228, 248}},  // inactive caption text
        {0x80000006, {0, 0, 0}},        // window frame
        {0x80000018, {255, 255, 225}},  // tooltip background
        {0x8010000F, {236, 233, 216}},  // extra bits in the third byte: still button face
        {0x80000002, {0, 84, 227}},     // active title
        {0x00C0E0FF, {255, 224, 192}},  // low byte is red
        {0x00FF0000, {0, 0, 255}},
        {0x0000FFFF, {255, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(resolve(c.value), c.rgb);
    }
    EXPECT_EQ(rgb(255, 128, 64), 0x004080FFu);
}

}  // namespace
}  // namespace surface
