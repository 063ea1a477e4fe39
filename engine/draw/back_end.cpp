/*
 * Turns drawing operations into SDL calls in two steps. place works out which output pixels an
 * operation covers and which texture it needs, without drawing it; draw then paints from that
 * result, so both must be given the same operation. Canvas positions become whole output pixels
 * through scale_ and origin_. Rounded shapes are put together from plain fills and the quarters of
 * a white ring texture, which is made once per size, kept in rings_ until release, and tinted as
 * it is drawn.
 */
#include "engine/draw/back_end.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/draw/image.h"

namespace qe {

namespace {

// Merges lambdas into one visitor. std::visit needs a match for every alternative, so an operation
// type added to DrawOp does not compile until place and draw both handle it.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

int roundPx(float v) {
    // Far off values (a node flung away) are held where an int holds them.
    return static_cast<int>(std::lround(std::clamp(v, -1e8f, 1e8f)));
}

SDL_BlendMode blendOf(Blend b) {
    return b == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool sameSize(const Placed& p) {
    return p.texW == p.bounds.w && p.texH == p.bounds.h;
}

// The output sizes of a nine-slice's edges: its margins at the output's
// scale, on whole pixels, and never more than half the rectangle each.
std::array<int, 4> sliceSizes(const std::array<int, 4>& m, const SDL_Rect& at, float scale) {
    std::array<int, 4> out{};
    // The far edge gets the odd pixel: a width of 9 allows 4 on the left and 5 on the right, so
    // the two never overlap.
    const int limit[4] = {at.w / 2, at.h / 2, at.w - at.w / 2, at.h - at.h / 2};
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] =
            std::clamp(roundPx(m[static_cast<size_t>(i)] * scale), 0, limit[i]);
    return out;
}

}  // namespace

// The textures belong to r_, so this must run while that renderer still exists. ring stores null
// where it failed, hence the check.
void BackEnd::release() {
    for (auto& [key, t] : rings_)
        if (t) SDL_DestroyTexture(t);
    rings_.clear();
}

// Edges are rounded, not sizes, so that neighbours stay joined. At scale 1.5 from origin 0, x 1 to
// 2 becomes 2 to 3 and x 2 to 3 becomes 3 to 5: no gap, though the widths differ.
SDL_Rect BackEnd::toPixels(Rect r) const {
    const int x0 = roundPx(origin_.x + r.x * scale_), y0 = roundPx(origin_.y + r.y * scale_);
    const int x1 = roundPx(origin_.x + (r.x + r.w) * scale_);
    const int y1 = roundPx(origin_.y + (r.y + r.h) * scale_);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Placed BackEnd::place(const DrawOp& op, uint64_t frame) {
    Placed p;
    std::visit(Overloaded{
                   [&](const FillOp& o) {
                       if (o.color.a8() > 0) p.bounds = toPixels(o.at);
                   },
                   [&](const RoundedRectOp& o) {
                       if (o.color.a8() > 0) p.bounds = toPixels(o.at);
                   },
                   [&](const StrokeOp& o) {
                       if (o.color.a8() > 0) p.bounds = toPixels(o.at);
                   },
                   [&](const FocusRingOp& o) {
                       const Rect& a = o.around;
                       // Must cover the outermost stroke of drawFocusRing, which reaches 9 units
                       // out on each side.
                       p.bounds = toPixels({a.x - 9, a.y - 9, a.w + 18, a.h + 18});
                   },
                   [&](const ImageOp& o) {
                       const SDL_Rect at = toPixels(o.at);
                       if (!o.image || o.tint.a8() == 0 || at.w <= 0 || at.h <= 0) return;
                       p.bounds = at;
                       Image::Copy c;
                       if (o.copyAtSize) {
                           c = o.image->copyAt(r_, epoch_, frame, p.bounds.w, p.bounds.h);
                           o.image->noteShown(frame, p.bounds.w, p.bounds.h);
                       } else {
                           c = o.image->texture(r_, epoch_, frame);
                           o.image->noteShownWhole(frame);
                       }
                       p.tex = c.tex, p.serial = c.serial, p.texW = c.w, p.texH = c.h;
                       p.provisional = c.provisional;
                       p.exactInParts = sameSize(p);
                   },
                   [&](const NineSliceOp& o) {
                       const SDL_Rect at = toPixels(o.at);
                       if (!o.image || o.tint.a8() == 0 || at.w <= 0 || at.h <= 0) return;
                       p.bounds = at;
                       const Image::Copy c =
                           o.image->nineSliceAt(r_, epoch_, frame, p.bounds.w, p.bounds.h,
                                                o.margins, sliceSizes(o.margins, p.bounds, scale_));
                       o.image->noteShown(frame, p.bounds.w, p.bounds.h);
                       // What came back is the picture at its own size, from which draw cuts the
                       // slices itself, so the whole picture counts as shown too.
                       if (c.tex && c.w == o.image->width() && c.h == o.image->height() &&
                           (c.w != p.bounds.w || c.h != p.bounds.h))
                           o.image->noteShownWhole(frame);
                       p.tex = c.tex, p.serial = c.serial, p.texW = c.w, p.texH = c.h;
                       p.provisional = c.provisional;
                       p.exactInParts = sameSize(p);
                   },
                   [&](const TextureOp& o) {
                       if (!o.texture || o.tint.a8() == 0) return;
                       p.bounds = toPixels(o.at);
                       p.tex = o.texture->sdl(), p.serial = o.texture->serial();
                       p.texW = o.texture->width(), p.texH = o.texture->height();
                       p.exactInParts = sameSize(p);
                   },
               },
               op);
    return p;
}

void BackEnd::fill(const SDL_Rect& at, Color c) {
    // The shapes below count on this: their bands shrink to nothing, or less, when the corners
    // take up a whole side.
    if (at.w <= 0 || at.h <= 0) return;
    // An opaque fill needs no blending, which the software renderer does per pixel.
    SDL_SetRenderDrawBlendMode(r_, c.a8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r8(), c.g8(), c.b8(), c.a8());
    SDL_RenderFillRect(r_, &at);
}

void BackEnd::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, Color tint,
                   SDL_BlendMode mode) {
    if (!t || dst.w <= 0 || dst.h <= 0) return;
    // These settings stay with the texture, and one ring serves many colours, so they are set
    // before each copy.
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(t, tint.a8());
    SDL_RenderCopy(r_, t, src, &dst);
}

void BackEnd::draw(const DrawOp& op, const Placed& p) {
    // Past this check an image operation has its picture, for place sets no bounds without one;
    // the lambdas rely on that.
    if (p.bounds.w <= 0 || p.bounds.h <= 0) return;
    std::visit(
        Overloaded{
            [&](const FillOp& o) { fill(p.bounds, o.color); },
            [&](const RoundedRectOp& o) { drawRoundedRect(p.bounds, o.radius, o.color); },
            [&](const StrokeOp& o) { drawStroke(p.bounds, o.radius, o.width, o.color); },
            [&](const FocusRingOp& o) { drawFocusRing(o.around); },
            [&](const ImageOp& o) {
                // An opaque picture under an opaque tint is copied, not blended.
                const bool opaque =
                    o.blend == Blend::Normal && o.tint.a8() == 255 && o.image->opaque();
                copy(p.tex, nullptr, p.bounds, o.tint,
                     opaque ? SDL_BLENDMODE_NONE : blendOf(o.blend));
            },
            [&](const NineSliceOp& o) {
                // A texture of any size but the picture's own is taken to have its slices laid out
                // already, and is copied or stretched whole.
                if (sameSize(p) || p.texW != o.image->width() || p.texH != o.image->height()) {
                    copy(p.tex, nullptr, p.bounds, o.tint, SDL_BLENDMODE_BLEND);
                    return;
                }
                // The picture itself, until its copy at this size is made:
                // each slice stretched to its place, on whole pixels.
                const auto& m = o.margins;
                // The same sizes that place gave to nineSliceAt, so the edges do not shift when
                // the finished copy takes over.
                const std::array<int, 4> out = sliceSizes(m, p.bounds, scale_);
                const int w = p.texW, h = p.texH;
                // Cut lines in the picture, and below them their places in the output. A picture
                // 30 wide with margins of 10, drawn 200 wide at x 100 and scale 2, is cut at 0,
                // 10, 20, 30 and lands at 100, 120, 280, 300.
                const int sx[4] = {0, m[0], w - m[2], w}, sy[4] = {0, m[1], h - m[3], h};
                const SDL_Rect& b = p.bounds;
                const int dx[4] = {b.x, b.x + out[0], b.x + b.w - out[2], b.x + b.w};
                const int dy[4] = {b.y, b.y + out[1], b.y + b.h - out[3], b.y + b.h};
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i) {
                        const SDL_Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
                        const SDL_Rect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
                        if (s.w > 0 && s.h > 0) copy(p.tex, &s, d, o.tint, SDL_BLENDMODE_BLEND);
                    }
            },
            [&](const TextureOp& o) { copy(p.tex, nullptr, p.bounds, o.tint, blendOf(o.blend)); },
        },
        op);
}

SDL_Texture* BackEnd::ring(int radius, int width) {
    // A ring as wide as its radius is a full disc; capping the width lets all such requests share
    // one key.
    width = std::min(width, radius);
    const auto key = std::make_pair(radius, width);
    if (auto it = rings_.find(key); it != rings_.end()) return it->second;
    const int d = radius * 2;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = nullptr;
    if (s) {
        // Each pixel's coverage by the ring between the two circles.
        const float inner = static_cast<float>(radius - width);
        for (int y = 0; y < d; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < d; ++x) {
                // Measured from pixel centres; coverage falls from 1 to 0 over one pixel across
                // the edge, which smooths it. With radius 4 and width 1, the pixel at x 0, y 3 is
                // 3.54 from the centre: 0.96 inside the outer circle, nothing inside the inner
                // one, so alpha 246.
                const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
                const float dist = std::sqrt(dx * dx + dy * dy);
                float cover = std::clamp(radius - dist + 0.5f, 0.f, 1.f);
                if (width < radius) cover -= std::clamp(inner - dist + 0.5f, 0.f, 1.f);
                // White, with coverage as alpha, so that the tint set in copy gives the colour.
                row[x] = static_cast<uint32_t>(std::clamp(cover, 0.f, 1.f) * 255.f + 0.5f) << 24 |
                         0xFFFFFFu;
            }
        }
        t = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
    }
    // A failure is kept as null as well, so it is not tried again until release.
    rings_[key] = t;
    return t;
}

void BackEnd::drawRoundedRect(const SDL_Rect& at, float radius, Color c) {
    // At most half the shorter side: radius 30 at scale 1 on 100 x 40 pixels becomes 20, a pill.
    // Below one pixel a plain fill does.
    const int ir = std::min({roundPx(radius * scale_), at.w / 2, at.h / 2});
    SDL_Texture* t = ir >= 1 ? ring(ir, ir) : nullptr;
    if (!t) return fill(at, c);
    // Corners from the disc's quarters, then three bands between them.
    const SDL_Rect q[4] = {{0, 0, ir, ir}, {ir, 0, ir, ir}, {0, ir, ir, ir}, {ir, ir, ir, ir}};
    const int r = at.x + at.w - ir, b = at.y + at.h - ir;
    const SDL_Rect d[4] = {
        {at.x, at.y, ir, ir}, {r, at.y, ir, ir}, {at.x, b, ir, ir}, {r, b, ir, ir}};
    for (int i = 0; i < 4; ++i) copy(t, &q[i], d[i], c, SDL_BLENDMODE_BLEND);
    // Bands and corners do not overlap, or a translucent colour would be blended twice there.
    fill({at.x + ir, at.y, at.w - 2 * ir, at.h}, c);
    fill({at.x, at.y + ir, ir, at.h - 2 * ir}, c);
    fill({r, at.y + ir, ir, at.h - 2 * ir}, c);
}

void BackEnd::drawStroke(const SDL_Rect& at, float radius, float width, Color c) {
    // At least one pixel, so a thin stroke does not vanish at a small scale. The max calls keep
    // each upper bound from falling below its lower one, which std::clamp requires.
    const int w = std::clamp(roundPx(width * scale_), 1, std::max(1, std::min(at.w, at.h) / 2));
    // The corners are never smaller than the stroke is wide. On 200 x 100 pixels at scale 1,
    // radius 15 and width 2 leave a top band 170 long and sides of 70.
    const int rad = std::clamp(roundPx(std::max(radius, width) * scale_), w,
                               std::max(w, std::min(at.w, at.h) / 2));
    // Four straight bands, and the corners from a ring's quarters.
    fill({at.x + rad, at.y, at.w - 2 * rad, w}, c);
    fill({at.x + rad, at.y + at.h - w, at.w - 2 * rad, w}, c);
    fill({at.x, at.y + rad, w, at.h - 2 * rad}, c);
    fill({at.x + at.w - w, at.y + rad, w, at.h - 2 * rad}, c);
    SDL_Texture* t = ring(rad, w);
    if (!t) return;
    const SDL_Rect q[4] = {
        {0, 0, rad, rad}, {rad, 0, rad, rad}, {0, rad, rad, rad}, {rad, rad, rad, rad}};
    const int r = at.x + at.w - rad, b = at.y + at.h - rad;
    const SDL_Rect d[4] = {
        {at.x, at.y, rad, rad}, {r, at.y, rad, rad}, {at.x, b, rad, rad}, {r, b, rad, rad}};
    for (int i = 0; i < 4; ++i) copy(t, &q[i], d[i], c, SDL_BLENDMODE_BLEND);
}

void BackEnd::drawFocusRing(Rect r) {
    // Two tones, each wide enough to read: a dark stroke against the control
    // and a light band outside it (with a thin dark edge), so that one of them
    // stands out whatever is on either side; the band is white, not the gold
    // of the frames it goes round.
    const Color dark = Color::rgba8(14, 12, 8, 240);
    // Each stroke begins where the one outside it ends: 9 to 7 units out, 7 to 3, then 3 to 0. The
    // radii 15, 13 and 9 shrink by the same widths, so the corners share their centres.
    drawStroke(toPixels({r.x - 9, r.y - 9, r.w + 18, r.h + 18}), 15, 2.f, dark);
    drawStroke(toPixels({r.x - 7, r.y - 7, r.w + 14, r.h + 14}), 13, 4.f,
               Color::rgba8(255, 252, 242, 255));
    drawStroke(toPixels({r.x - 3, r.y - 3, r.w + 6, r.h + 6}), 9, 3.f, dark);
}

}  // namespace qe
