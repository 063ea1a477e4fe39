// The four suit symbols as vector paths.
#pragma once

#include <cairo.h>

#include "assetgen/image.h"

namespace assetgen {

enum class Suit { Spades, Hearts, Clubs, Diamonds };

// Suit of the classic deck's file number 1..4.
Suit suitOfNumber(int number);
Rgb suitColor(Suit suit);

// Adds the symbol, `size` tall, centred on (cx, cy), to the path; `flipped`
// turns it upside down (as on the lower half of a card).
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped = false);

// Fills the symbol in its suit colour.
void drawSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped = false);

}  // namespace assetgen
