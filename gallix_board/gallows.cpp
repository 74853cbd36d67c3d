// The gallows, the hanged figure and the angel, as lines, ellipses and text in Picture1's user coordinates.
#include "gallix_board/gallows.h"

namespace gallix_board::gallows {

namespace {

constexpr surface::Colour blue = 0xFF0000;
constexpr surface::Colour yellow = 0x00FFFF;
constexpr surface::Colour black = 0x000000;

struct Segment {
    double x1, y1, x2, y2;
};

void draw(surface::DrawingSurface& picture, const Segment& s) { picture.line(s.x1, s.y1, s.x2, s.y2); }

// The mouth is the one thing that changes between the hanged head and the angel's.
void draw_head(surface::DrawingSurface& picture, const Segment (&mouth)[2]) {
    picture.circle(19, 20, 2);
    picture.line(18, 20.3, 18.3, 20, blue, true);
    picture.line(19.7, 20.3, 20, 20, blue, true);
    picture.line(19, 20.5, 19, 19.5);
    for (const Segment& s : mouth) draw(picture, s);
}

constexpr Segment sad_mouth[2] = {{19, 19, 18.3, 18.5}, {19, 19, 19.7, 18.5}};
constexpr Segment smile[2] = {{19, 18.5, 18.3, 19.2}, {19, 18.5, 19.7, 19.2}};

// Body, first arm, second arm, first leg, second leg: pieces 2 to 6.
constexpr Segment limbs[last_piece - 1] = {
    {19, 18, 19, 10}, {19, 16, 15, 14}, {19, 16, 23, 14}, {19, 10, 16, 4}, {19, 10, 22, 4},
};

// Drawn in this direction, so the outline starts and ends where the wings meet the back.
constexpr Segment wings[8] = {
    {19, 17, 13, 19}, {13, 19, 14, 14}, {13, 9, 14, 14}, {13, 9, 19, 12},
    {19, 12, 25, 9},  {25, 9, 24, 14},  {25, 19, 24, 14}, {25, 19, 19, 17},
};

struct Ring {
    double radius;
    surface::Colour colour;
    double aspect;
};
constexpr Ring halo[3] = {{2, yellow, 0.15}, {1.7, black, 0.08}, {2.3, black, 0.25}};

struct Epitaph {
    const char* text;
    double x, y;
};
constexpr Epitaph epitaph[3] = {{"REST", 4, 22}, {"IN", 6, 17}, {"PEACE", 3, 12}};

}  // namespace

void draw_empty(surface::DrawingSurface& picture) {
    picture.line(3, 2, 9, 4, {}, true);
    picture.line(5, 4, 7, 27, {}, true);
    picture.line(4, 24, 24, 26, {}, true);
    // The rope ends at the top of the head that the first wrong guess hangs from it.
    picture.line(19, 24, 19, 22);
}

void draw_piece(surface::DrawingSurface& picture, int piece) {
    if (piece == 1)
        draw_head(picture, sad_mouth);
    else if (piece >= 2 && piece <= last_piece)
        draw(picture, limbs[piece - 2]);
}

void draw_angel(surface::DrawingSurface& picture) {
    draw_head(picture, smile);
    for (const Segment& s : limbs) draw(picture, s);
    for (const Segment& s : wings) draw(picture, s);
    for (const Ring& ring : halo) picture.circle(19, 23, ring.radius, ring.colour, ring.aspect);
    picture.set_font_size(14);
    picture.set_font_bold(true);
    for (const Epitaph& line : epitaph) {
        picture.set_current_x(line.x);
        picture.set_current_y(line.y);
        picture.print(line.text);
    }
}

}  // namespace gallix_board::gallows
