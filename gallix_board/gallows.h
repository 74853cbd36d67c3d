// The drawings of Picture1: the empty gallows, the hanged figure piece by piece, and the angel of a lost game.
#pragma once

#include "surface/forms/drawing_surface.h"

namespace gallix_board::gallows {

inline constexpr int last_piece = 6;

// Base, post, beam and rope, in the picture's 0..30 user coordinates.
void draw_empty(surface::DrawingSurface& picture);

// Piece 1 is the head with its sad face, 2 the body, 3 and 4 the arms, 5 and 6 the legs.
void draw_piece(surface::DrawingSurface& picture, int piece);

// The whole figure smiling, with wings, halo and the epitaph, on a picture already cleared.
void draw_angel(surface::DrawingSurface& picture);

}  // namespace gallix_board::gallows
