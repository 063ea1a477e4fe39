#pragma once
// Partial redraw: from two frames' display lists, placed in output pixels,
// the dirty rectangles to draw again so that the picture of the first becomes
// that of the second. Outside them every pixel comes from the same
// operations in the same order, so it is as it was.

#include <vector>

#include "engine/draw/back_end.h"
#include "engine/draw/display_list.h"

namespace qe {

struct PlacedList {
    std::vector<DrawOp> ops;
    std::vector<Placed> placed;  // one for each of ops
};

// The dirty rectangles, inside `area` (the canvas in output pixels), into
// `out`; none when nothing changed. False when the whole frame is better
// drawn again: most of it changed.
bool dirtyRects(const PlacedList& before, const PlacedList& after, const SDL_Rect& area,
                std::vector<SDL_Rect>& out);

}  // namespace qe
