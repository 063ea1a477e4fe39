#pragma once
// What changed between two frames. Every frame is first written down as the
// pieces it draws (each with the canvas pixels it may touch, everything that
// decides its pixels, and the version of the node that drew it); comparing
// that list with the previous frame's gives the rectangles to draw again. Outside
// them every pixel comes from the same pieces in the same order, so it is as it was.

#include <cstdint>
#include <vector>

#include "engine/draw/types.h"

namespace qe {

struct DrawnPiece {
    Rect bounds;                   // every canvas pixel it may touch lies inside
    uint64_t owner = 0;            // the drawing node's version: it changes with the node
    int kind = 0;                  // which drawing call
    const void* source = nullptr;  // the texture or picture drawn, if any
    Rect dst{};
    Color tint{};
    float a = 0, b = 0;  // the call's own numbers (radius, width, margins…)
    float c = 0, d = 0;
    bool additive = false;
    // Drawn scaled: its pixels depend on where a clip cuts it, so it is only
    // ever drawn again whole.
    bool scaled = false;

    bool sameAs(const DrawnPiece& o) const;
};

// The rectangles of `canvas` to draw again so that the picture of `before`
// becomes that of `after`. False when a whole redraw is the better (or the
// only sound) way: pieces that were kept changed their order, or most of the
// canvas changed. When `kept` is given, it says for each piece of `after`
// whether it is one of `before`, unchanged.
bool damageBetween(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& after,
                   Rect canvas, std::vector<Rect>& out, std::vector<bool>* kept = nullptr);

}  // namespace qe
