// The font a control or drawing surface writes in, as the windows name it.
#pragma once

#include <string>

namespace surface {

struct Font {
    std::string face = "MS Sans Serif";
    double size_points = 8.25;
    bool bold = false;
    bool italic = false;
    int charset = 161;  // Greek; every window of the games is designed with it
    bool operator==(const Font&) const = default;
};

inline Font make_font(std::string face, double size_points, bool bold = false, bool italic = false) {
    return Font{std::move(face), size_points, bold, italic, 161};
}

}  // namespace surface
