/*
 * Makes the light around bright things: a shrunk copy over black is blurred by brightBlur,
 * stretched to the size it is drawn at, and laid with additive blending. The small copy comes
 * either from a paint callback drawn into a render target or from a picture's pixels averaged in
 * memory. The result is kept by key, as a texture or as pixels that texture() uploads on demand.
 * Work for a picture can also be done beforehand by madeAhead(), stored by takeAhead() and claimed
 * by make() when size, scale and tint agree.
 */
#include "engine/draw/halos.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/draw/glow.h"
#include "engine/draw/resample.h"

namespace qe {

Halos::Halo* Halos::find(const Key& k) {
    auto it = halos_.find(k);
    return it == halos_.end() ? nullptr : &it->second;
}

namespace {

bool anyLit(const std::vector<uint32_t>& px) {
    // The mask ignores alpha, which brightBlur sets to full, and the low three bits of each
    // channel: 7 counts as dark, 8 as lit.
    for (uint32_t v : px)
        if (v & 0xF8F8F8) return true;
    return false;  // nothing bright enough: no halo to add
}

}  // namespace

bool Halos::sized(Halo& h, Vec2 size) {
    // Noted before the checks, so even a refused halo knows the size it was tried for.
    h.made = size;
    const float iw = size.x / kShrink, ih = size.y / kShrink;
    // Written as a negation so that NaN is refused as well.
    if (!(iw > 0 && ih > 0) || iw > 4096 || ih > 4096) return false;
    // A part pixel gets a whole one, 12.3 giving 13, and kPad is added on both sides for the blur
    // to spread into.
    h.w = static_cast<int>(std::ceil(iw)) + 2 * kPad;
    h.h = static_cast<int>(std::ceil(ih)) + 2 * kPad;
    return true;
}

namespace {

// Kept at the size it is drawn, so that it is copied one to one: a frame
// drawn in parts then cuts it anywhere without changing a pixel.
int drawnSize(int small, float scale) {
    return std::max(1, static_cast<int>(std::lround(small * Halos::kShrink * scale)));
}

}  // namespace

Halos::Halo& Halos::make(const Key& k, Vec2 size, float scale, bool byHand,
                         const std::function<void(const SDL_FRect&)>& paint, const Picture* picture,
                         Color tint) {
    // The entry exists before any work is done. On each early return it stays behind unlit, and
    // find() then returns it rather than null.
    Halo& h = halos_[k];
    if (picture && fromAhead(k, size, scale, byHand, tint, h)) return h;
    if (!sized(h, size)) return h;
    // The thing alone on transparent black, shrunk: its colours come back
    // weighted by its coverage, as if drawn over black.
    std::vector<uint32_t> px(static_cast<size_t>(h.w) * static_cast<size_t>(h.h));
    // Without a picture, paint must be callable, and the renderer is used even when the halo is
    // kept by hand.
    if (!(picture ? shrunkOverBlack(*picture, tint, px, h.w, h.h)
                  : paintedOverBlack(paint, size.x / kShrink, size.y / kShrink, px, h.w, h.h)))
        return h;
    brightBlur(px, h.w, h.h, kRadius);
    if (!anyLit(px)) return h;
    if (byHand)
        keptByHand(h, px, scale);
    else
        textured(h, px, scale);
    return h;
}

// Needs no renderer. It leaves the halo lit but without a texture, the state in which texture()
// uploads the pixels.
void Halos::keptByHand(Halo& h, const std::vector<uint32_t>& px, float scale) {
    const int fw = drawnSize(h.w, scale), fh = drawnSize(h.h, scale);
    h.px.resize(static_cast<size_t>(fw) * static_cast<size_t>(fh));
    stretchLinear(px.data(), h.w, h.h, h.px.data(), fw, fh);
    h.pw = fw, h.ph = fh;
    h.lit = true;
}

// The renderer does the stretching here: the small blurred texture is drawn once, with linear
// filtering, over the whole of a target of the final size. The halo is changed only after that has
// worked, so a failure leaves it unlit.
bool Halos::textured(Halo& h, const std::vector<uint32_t>& px, float scale) {
    const int fw = drawnSize(h.w, scale), fh = drawnSize(h.h, scale);
    SDL_Texture* blurred =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, h.w, h.h);
    if (!blurred) return false;
    SDL_SetTextureScaleMode(blurred, SDL_ScaleModeLinear);
    // The copy must replace what the new target holds, whose first contents are undefined.
    SDL_SetTextureBlendMode(blurred, SDL_BLENDMODE_NONE);
    SDL_Texture* full =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, fw, fh);
    SDL_Texture* before = SDL_GetRenderTarget(r_);
    bool made = false;
    if (full && SDL_UpdateTexture(blurred, nullptr, px.data(), h.w * 4) == 0 &&
        SDL_SetRenderTarget(r_, full) == 0) {
        SDL_RenderCopy(r_, blurred, nullptr, nullptr);
        made = true;
    }
    // Put back on failure too, or later drawing would land in the wrong target.
    SDL_SetRenderTarget(r_, before);
    SDL_DestroyTexture(blurred);
    if (!made) {
        if (full) SDL_DestroyTexture(full);
        return false;
    }
    SDL_SetTextureBlendMode(full, SDL_BLENDMODE_ADD);
    h.tex = full;
    h.pw = fw, h.ph = fh;
    h.lit = true;
    return true;
}

// The work captures only the scale and uses neither the renderer nor a Halos object. A null result
// means nothing was prepared, while an unlit halo is a valid answer that spares make() the same
// work.
Image::BesideWork Halos::madeAhead(float scale) {
    return [scale](SDL_Surface& pixels) -> std::unique_ptr<Image::Beside> {
        // As the renderer makes a picture's halo: at its own size, untinted.
        if (!(scale >= 0.001f) || int64_t{pixels.w} * pixels.h > Image::kKeepPixels) return nullptr;
        auto a = std::make_unique<Ahead>();
        a->scale = scale;
        if (!pictureOf(&pixels, a->picture)) return nullptr;
        Halo& h = a->halo;
        // Pixels divided by scale give the size make() will be asked for: 200 pixels at scale 2
        // are 100 units wide.
        if (!sized(h, {pixels.w / scale, pixels.h / scale})) return a;
        a->small.resize(static_cast<size_t>(h.w) * static_cast<size_t>(h.h));
        if (!shrunkOverBlack(a->picture, Color::white(), a->small, h.w, h.h)) return a;
        brightBlur(a->small, h.w, h.h, kRadius);
        if (anyLit(a->small)) keptByHand(h, a->small, scale);
        return a;
    };
}

void Halos::takeAhead(const void* source, std::unique_ptr<Image::Beside> made) {
    // Tested before release(), so that null or another kind of result stays with its owner and is
    // freed there.
    if (!dynamic_cast<Ahead*>(made.get())) return;
    std::unique_ptr<Ahead> a(static_cast<Ahead*>(made.release()));
    // A picture already kept is not replaced; the halo below does replace an earlier one for the
    // same source.
    if (!pictures_.count(source) && !a->picture.px.empty())
        pictures_[source] = std::move(a->picture);
    ahead_[source] = std::move(a);
}

// On a mismatch the prepared halo stays in ahead_ for a later call that fits. Tint alpha is not
// compared because shrunkOverBlack() never reads it.
bool Halos::fromAhead(const Key& k, Vec2 size, float scale, bool byHand, Color tint, Halo& h) {
    auto it = ahead_.find(k.source);
    if (it == ahead_.end()) return false;
    Ahead& a = *it->second;
    // The same work on the same pixels: made for this size, scale and colour.
    if (a.scale != scale || a.halo.made.x != size.x || a.halo.made.y != size.y ||
        tint.r8() != 255 || tint.g8() != 255 || tint.b8() != 255)
        return false;
    h = std::move(a.halo);
    // The prepared halo was stretched by hand. For a renderer-made one those pixels are dropped
    // and the small blurred copy is stretched again by textured(), which sets lit only if it
    // succeeds.
    if (h.lit && !byHand) {
        h.px.clear();
        h.lit = false;
        textured(h, a.small, scale);
    }
    // The halo has been moved out, so the entry can serve only once.
    ahead_.erase(it);
    return true;
}

bool Halos::paintedOverBlack(const std::function<void(const SDL_FRect&)>& paint, float iw, float ih,
                             std::vector<uint32_t>& px, int w, int h) {
    SDL_Texture* small =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!small) return false;
    SDL_Texture* before = SDL_GetRenderTarget(r_);
    bool read = false;
    if (SDL_SetRenderTarget(r_, small) == 0) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        // The thing is painted inside the kPad margin, at its exact fractional size; the margin
        // stays transparent.
        paint(SDL_FRect{static_cast<float>(kPad), static_cast<float>(kPad), iw, ih});
        // Reads the current target, so it has to come before the old one is put back.
        read = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(r_, before);
    SDL_DestroyTexture(small);
    return read;
}

// px must hold w * h pixels and come in zeroed, since the margin is not written.
bool Halos::shrunkOverBlack(const Picture& picture, Color tint, std::vector<uint32_t>& px, int w,
                            int h) {
    // Each small pixel averages the picture's pixels under it, weighted by
    // their alpha: the colour they give over black.
    const int sw = w - 2 * kPad, sh = h - 2 * kPad, pw = picture.w, ph = picture.h;
    if (sw <= 0 || sh <= 0 || pw <= 0 || ph <= 0) return false;
    const uint64_t tr = tint.r8(), tg = tint.g8(), tb = tint.b8();
    for (int y = 0; y < sh; ++y) {
        // Neighbouring spans meet without gaps when shrinking: 10 rows onto 4 give 0-2, 2-5, 5-7
        // and 7-10, each end excluded. When the picture is smaller than the target, max() still
        // gives each pixel one row to read.
        const int y0 = y * ph / sh, y1 = std::max(y0 + 1, (y + 1) * ph / sh);
        uint32_t* out = px.data() + static_cast<size_t>(y + kPad) * static_cast<size_t>(w) + kPad;
        for (int x = 0; x < sw; ++x) {
            const int x0 = x * pw / sw, x1 = std::max(x0 + 1, (x + 1) * pw / sw);
            uint64_t a = 0, r = 0, g = 0, b = 0;
            for (int yy = y0; yy < y1; ++yy) {
                const uint32_t* row =
                    picture.px.data() + static_cast<size_t>(yy) * static_cast<size_t>(pw);
                for (int xx = x0; xx < x1; ++xx) {
                    const uint32_t v = row[xx], va = v >> 24;
                    a += va;
                    r += ((v >> 16) & 0xFF) * va;
                    g += ((v >> 8) & 0xFF) * va;
                    b += (v & 0xFF) * va;
                }
            }
            const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
            // One 255 undoes the alpha weight, the other the tint. A white pixel of alpha 128
            // beside a clear one, tinted white, gives 255 * 128 * 255 / (2 * 255 * 255) = 64, and
            // alpha 128 / 2 = 64.
            const uint64_t d = n * 255 * 255;
            out[x] = static_cast<uint32_t>(a / n) << 24 | static_cast<uint32_t>(r * tr / d) << 16 |
                     static_cast<uint32_t>(g * tg / d) << 8 | static_cast<uint32_t>(b * tb / d);
        }
    }
    return true;
}

// Uploads at most once per halo. Null means an unlit halo or a failed upload; after a failure tex
// stays null, so the next call tries again.
SDL_Texture* Halos::texture(Halo& h) {
    if (h.tex || !h.lit || h.px.empty()) return h.tex;
    h.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, h.pw, h.ph);
    if (!h.tex) return nullptr;
    SDL_SetTextureScaleMode(h.tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(h.tex, SDL_BLENDMODE_ADD);
    if (SDL_UpdateTexture(h.tex, nullptr, h.px.data(), h.pw * 4) != 0) {
        SDL_DestroyTexture(h.tex);
        h.tex = nullptr;
    }
    return h.tex;
}

// The halo follows a thing now drawn at another size than it was made for: made 100 wide and drawn
// 150 wide, margin and halo grow by 1.5. A zero size keeps the factor at 1 and avoids the
// division.
Rect Halos::placed(const Halo& h, Rect dst) {
    const float fx = h.made.x > 0 ? dst.w / h.made.x : 1.f;
    const float fy = h.made.y > 0 ? dst.h / h.made.y : 1.f;
    const float s = static_cast<float>(kShrink);
    return {dst.x - kPad * s * fx, dst.y - kPad * s * fy, h.w * s * fx, h.h * s * fy};
}

const Halos::Picture* Halos::picture(const void* source) const {
    auto it = pictures_.find(source);
    return it == pictures_.end() ? nullptr : &it->second;
}

bool Halos::pictureOf(SDL_Surface* pixels, Picture& p) {
    if (!pixels) return false;
    SDL_Surface* s = pixels->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? pixels
                         : SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return false;
    p.w = s->w, p.h = s->h;
    p.px.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    const bool read = SDL_LockSurface(s) == 0;
    if (read) {
        // Row by row, because a surface's pitch may be wider than its pixels.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(
                p.px.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w),
                static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
        SDL_UnlockSurface(s);
    }
    // Only a converted copy is ours to free; the caller keeps its own surface.
    if (s != pixels) SDL_FreeSurface(s);
    return read;
}

const Halos::Picture* Halos::keepPicture(const void* source, SDL_Surface* pixels) {
    if (const Picture* kept = picture(source)) return kept;
    // The entry is created in order to be filled, then removed on failure, so that picture() gives
    // null and a later call can try again.
    if (!pictureOf(pixels, pictures_[source])) pictures_.erase(source);
    return picture(source);
}

// Textures need destroying by hand, while their renderer still exists. Halo references and Picture
// pointers handed out earlier are invalid afterwards.
void Halos::clear() {
    for (auto& [k, h] : halos_)
        if (h.tex) SDL_DestroyTexture(h.tex);
    halos_.clear();
    pictures_.clear();
    ahead_.clear();
}

}  // namespace qe
