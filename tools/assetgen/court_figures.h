// The figures of the classic deck's jacks, queens and kings: one half of the
// double-ended picture, a bust from the crown to the waist, in the costume
// colours of its suit and with the suit's symbol on its chest. Each of the
// twelve has its own headwear, what it holds, hair or beard and collar, and
// each suit its own pattern down the robe.
#pragma once

#include <cairo.h>

#include "assetgen/suit_shapes.h"

namespace assetgen {

// The costume of one suit's courts: four hues a player tells apart at a
// glance even on the smallest board.
struct Costume {
    Rgb robe;    // the gown or tunic
    Rgb lining;  // sleeves, the cap, the inside of the crown
    Rgb trim;    // bands and borders on the robe
};
Costume costumeOf(Suit suit);

// Draws the upper half of the court picture of `value` (11 jack, 12 queen,
// 13 king) into the box (x, y, w, h), whose bottom edge is the card's middle;
// the caller turns the card about its centre and draws it again for the
// lower half.
void drawCourtFigure(cairo_t* cr, Suit suit, int value, double x, double y, double w, double h);

}  // namespace assetgen
