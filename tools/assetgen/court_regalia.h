// What the court figures wear on their heads and hold in their hands: each of
// the twelve its own, so that the courts of one rank read apart by more than
// their colours.
#pragma once

#include <cairo.h>

#include "assetgen/court_figures.h"

namespace assetgen::court {

enum class Headwear {
    SpikedCrown,   // five points with pearls
    ArchedCrown,   // three rounded arches
    CrossCrown,    // arches closed over the head under a cross
    TrefoilCrown,  // three-leaved points
    LozengeCrown,  // points that end in lozenges
    Tiara,         // a low band rising to one jewel
    FeatherCap,
    Beret,
    Hood,
    BrimmedHat,
};

enum class Held { Sword, Sceptre, Orb, Axe, Rose, Fan, Mirror, Halberd, Torch, Pennant, Shield };

// Drawn in the head's own coordinates (the face centred on (kMid, 58)).
void drawHeadwear(cairo_t* cr, Headwear h, const Costume& c);

// Where the hand holding `held` is, and on which side (-1 left, 1 right).
struct Hand {
    int side;
    double x, y;
};
Hand handFor(Held held);
// Draws the thing held: the part behind the figure (`front` false, before the
// robe) or the part in front of it (`front` true, after the arm).
void drawHeld(cairo_t* cr, Held held, const Costume& c, bool front);

}  // namespace assetgen::court
