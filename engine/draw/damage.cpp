/*
 * Compares the pieces drawn in two frames and works out which canvas rectangles have to be drawn
 * again. Equal pieces are paired off through a hash; the bounds of those left over on either side
 * become rectangles of whole pixels, which then grow over scaled pieces and merge until nothing
 * moves. A false return means the damage is not worth describing in parts: kept pieces changed
 * order, or the rectangles are too large or too many. True with an empty list means nothing
 * visible on the canvas changed.
 */
#include "engine/draw/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace qe {

namespace {

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

size_t mix(size_t h, size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

size_t bitsOf(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Covers only some of the fields that sameAs compares: a shared hash merely makes two pieces
// candidates, and sameAs decides.
size_t hashOf(const DrawnPiece& p) {
    size_t h = std::hash<uint64_t>{}(p.owner);
    h = mix(h, static_cast<size_t>(p.kind));
    h = mix(h, std::hash<const void*>{}(p.source));
    for (float f : {p.dst.x, p.dst.y, p.dst.w, p.dst.h, p.tint.r, p.tint.g, p.tint.b, p.tint.a})
        h = mix(h, bitsOf(f));
    return h;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect unite(const Rect& a, const Rect& b) {
    float l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    float r = std::max(a.x + a.w, b.x + b.w), bo = std::max(a.y + a.h, b.y + b.h);
    return {l, t, r - l, bo - t};
}

Rect grown(const Rect& a, float by) {
    return {a.x - by, a.y - by, a.w + 2 * by, a.h + 2 * by};
}

// Whole canvas pixels, clipped to the canvas; empty when outside it.
Rect toPixels(const Rect& r, const Rect& canvas) {
    // Edges round outwards so partly covered pixels count: x 10.3 with width 5.2 becomes 10 to 16.
    float l = std::max(std::floor(r.x), canvas.x), t = std::max(std::floor(r.y), canvas.y);
    float rr = std::min(std::ceil(r.x + r.w), canvas.x + canvas.w);
    float b = std::min(std::ceil(r.y + r.h), canvas.y + canvas.h);
    return {l, t, std::max(0.f, rr - l), std::max(0.f, b - t)};
}

}  // namespace

// Exact, with no tolerance: a move by a fraction of a pixel makes a different piece.
bool DrawnPiece::sameAs(const DrawnPiece& o) const {
    return owner == o.owner && kind == o.kind && source == o.source && sameRect(dst, o.dst) &&
           sameRect(bounds, o.bounds) && tint == o.tint && a == o.a && b == o.b && c == o.c &&
           d == o.d && additive == o.additive && scaled == o.scaled;
}

bool damageBetween(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& after,
                   Rect canvas, std::vector<Rect>& out, std::vector<bool>* keptAfter) {
    out.clear();
    // On a false return these flags may be filled only part way, so they mean something only with
    // true.
    if (keptAfter) keptAfter->assign(after.size(), false);
    // Pair each piece with an equal one of the frame before, earliest first:
    // the frame before's pieces by hash, and those of one hash in their order.
    std::vector<std::pair<size_t, size_t>> old;
    old.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) old.emplace_back(hashOf(before[i]), i);
    std::sort(old.begin(), old.end());
    std::vector<bool> kept(before.size(), false);
    std::vector<Rect> changed;
    size_t lastKept = 0;
    bool anyKept = false;
    for (size_t a = 0; a < after.size(); ++a) {
        const DrawnPiece& p = after[a];
        size_t match = before.size();
        const size_t h = hashOf(p);
        // Index 0 sorts first within a hash, so the search starts at its earliest piece. Skipping
        // kept ones pairs duplicates one to one.
        for (auto it = std::lower_bound(old.begin(), old.end(), std::pair<size_t, size_t>{h, 0});
             it != old.end() && it->first == h; ++it)
            if (!kept[it->second] && before[it->second].sameAs(p)) {
                match = it->second;
                break;
            }
        if (match == before.size()) {
            changed.push_back(p.bounds);
            continue;
        }
        // Kept pieces must keep their order, or overlapping ones would swap.
        if (anyKept && match < lastKept) return false;
        kept[match] = true;
        if (keptAfter) (*keptAfter)[a] = true;
        // Comparing with the latest match is enough: A, B becoming B, A matches 1, then 0, and
        // gives up.
        lastKept = match;
        anyKept = true;
    }
    // Pieces that vanished uncover what lay beneath; a moved piece adds both its old and new
    // place.
    for (size_t i = 0; i < before.size(); ++i)
        if (!kept[i]) changed.push_back(before[i].bounds);

    // Pieces drawn scaled are drawn again whole: grow each rectangle over them.
    std::vector<Rect> rects;
    for (const Rect& c : changed) {
        Rect r = toPixels(c, canvas);
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (Rect& r : rects)
            for (const DrawnPiece& p : after) {
                if (!p.scaled || !overlaps(r, p.bounds)) continue;
                Rect u = toPixels(unite(r, p.bounds), canvas);
                // Without this test a scaled piece already covered would keep the loop running for
                // ever.
                if (!(u == r)) {
                    r = u;
                    grew = true;
                }
            }
        // Rectangles that touch (or nearly) become one.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size();) {
                // A gap under 8 pixels merges: one ending at 10 takes in one starting at 17, not
                // 18.
                if (overlaps(grown(rects[i], 8), rects[j])) {
                    rects[i] = toPixels(unite(rects[i], rects[j]), canvas);
                    rects.erase(rects.begin() + static_cast<long>(j));
                    grew = true;
                    // The larger rectangle may now reach ones already passed over, so start again.
                    j = i + 1;
                } else {
                    ++j;
                }
            }
    }
    float area = 0;
    // Merging has left no overlaps, so no pixel is counted twice.
    for (const Rect& r : rects) area += r.w * r.h;
    if (area > canvas.w * canvas.h * 0.6f || rects.size() > 16) return false;
    out = std::move(rects);
    return true;
}

}  // namespace qe
