// What every card picture shares: its size, its rounded outline with a
// transparent outside, and the edge line.
#pragma once

#include "assetgen/image.h"

namespace assetgen {

constexpr int kCardWidth = 250;
constexpr int kCardHeight = 350;
constexpr double kCardRadius = 18;

// Adds the card's outline to the path.
void cardOutline(cairo_t* cr, double inset = 0);

// A fresh card-sized canvas, clipped to the card outline and filled with a
// soft vertical gradient from `top` to `bottom`.
Canvas newCard(Rgb top, Rgb bottom);

// Ends a card: removes the clip and strokes the edge line.
void finishCard(Canvas& card, Rgb edge = rgb8(96, 96, 96));

}  // namespace assetgen
