#include "engine/draw/partial_redraw.h"

#include <algorithm>
#include <cstdint>

namespace qe {

namespace {

// Past this many rectangles they are joined into one around them all.
constexpr size_t kMaxRects = 16;
// How far ahead an operation of the new frame is looked for in the old one.
constexpr size_t kLookAhead = 64;

bool same(const PlacedList& a, size_t i, const PlacedList& b, size_t j) {
    return a.placed[i].sameAs(b.placed[j]) && a.ops[i] == b.ops[j];
}

int64_t areaOf(const SDL_Rect& r) {
    return int64_t{r.w} * r.h;
}

// Adds `r` (clipped to `area`), joining it with every rectangle it overlaps
// or touches, so the list never draws a pixel twice.
void addRect(std::vector<SDL_Rect>& rects, SDL_Rect r, const SDL_Rect& area) {
    if (!SDL_IntersectRect(&r, &area, &r)) return;
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            const SDL_Rect& o = rects[i];
            if (r.x > o.x + o.w || o.x > r.x + r.w || r.y > o.y + o.h || o.y > r.y + r.h) continue;
            SDL_UnionRect(&r, &o, &r);
            rects.erase(rects.begin() + static_cast<long>(i));
            joined = true;
            break;
        }
    }
    rects.push_back(r);
}

bool inside(const SDL_Rect& in, const SDL_Rect& r) {
    return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}

}  // namespace

bool dirtyRects(const PlacedList& before, const PlacedList& after, const SDL_Rect& area,
                std::vector<SDL_Rect>& out) {
    out.clear();
    // The operations both frames draw, matched in order: each of the new
    // frame's is looked for among the old one's that follow the last match.
    // Whatever is left unmatched on either side changed.
    std::vector<bool> matched(after.ops.size(), false);
    size_t j = 0;
    for (size_t i = 0; i < after.ops.size(); ++i) {
        const size_t end = std::min(before.ops.size(), j + kLookAhead);
        size_t k = j;
        while (k < end && !same(before, k, after, i)) ++k;
        if (k == end) continue;
        for (; j < k; ++j) addRect(out, before.placed[j].bounds, area);
        matched[i] = true;
        j = k + 1;
    }
    for (; j < before.ops.size(); ++j) addRect(out, before.placed[j].bounds, area);
    for (size_t i = 0; i < after.ops.size(); ++i)
        if (!matched[i]) addRect(out, after.placed[i].bounds, area);
    // What SDL scales as it draws is drawn again whole wherever a rectangle
    // cuts it, else its pixels there would shift.
    for (bool grew = !out.empty(); grew;) {
        grew = false;
        for (const Placed& p : after.placed) {
            if (p.exactInParts || p.bounds.w <= 0 || p.bounds.h <= 0) continue;
            SDL_Rect clipped;
            if (!SDL_IntersectRect(&p.bounds, &area, &clipped)) continue;
            const bool cut = std::any_of(out.begin(), out.end(), [&](const SDL_Rect& r) {
                return SDL_HasIntersection(&r, &clipped) && !inside(r, clipped);
            });
            if (!cut) continue;
            addRect(out, clipped, area);
            grew = true;
        }
        if (out.size() > kMaxRects) {
            SDL_Rect all = out.front();
            for (const SDL_Rect& r : out) SDL_UnionRect(&all, &r, &all);
            out = {all};
        }
    }
    int64_t dirty = 0;
    for (const SDL_Rect& r : out) dirty += areaOf(r);
    return dirty * 10 < areaOf(area) * 6;
}

}  // namespace qe
