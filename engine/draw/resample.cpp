/*
 * Shrinks a picture by box averaging: every destination pixel is the alpha-weighted mean of a
 * rectangle of source pixels, and the rectangles tile the source without gaps or overlap.
 * shrinkPicture() checks the sizes, converts the source if its format cannot be read directly and
 * allocates the result, then hands shrinkInto() a reader that turns one source pixel into ARGB.
 * The caller's surface is only read, and the caller owns the one returned.
 */
#include "engine/draw/resample.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qe {

namespace {

// Averages the source pixels under each destination pixel; `fetch` reads one
// source pixel of a row as ARGB.
template <typename Fetch>
void shrinkInto(const SDL_Surface* in, SDL_Surface* out, Fetch fetch) {
    const int sw = in->w, sh = in->h, w = out->w, h = out->h;
    // Source column span of every destination column, computed once.
    std::vector<int> x0(static_cast<size_t>(w)), x1(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        // With 5 source columns and 2 destination ones the spans are 0 to 2 and 2 to 5, ends
        // excluded; the max keeps a span at least one column wide, so n cannot be zero below.
        x0[static_cast<size_t>(x)] = x * sw / w;
        x1[static_cast<size_t>(x)] = std::max(x0[static_cast<size_t>(x)] + 1, (x + 1) * sw / w);
    }
    for (int y = 0; y < h; ++y) {
        int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
        auto* orow =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const auto* irow = static_cast<const uint8_t*>(in->pixels) + sy * in->pitch;
                for (int sx = x0[static_cast<size_t>(x)]; sx < x1[static_cast<size_t>(x)]; ++sx) {
                    uint32_t v = fetch(irow, sx);
                    uint32_t pa = v >> 24;
                    a += pa;
                    // Colour is summed times its alpha and later divided by the alpha sum: an
                    // opaque red pixel beside a fully transparent one gives alpha 128 and still
                    // red 255, not a darkened half.
                    r += ((v >> 16) & 0xFF) * pa;
                    g += ((v >> 8) & 0xFF) * pa;
                    b += (v & 0xFF) * pa;
                    ++n;
                }
            }
            uint32_t oa = static_cast<uint32_t>((a + n / 2) / n);
            // A wholly transparent block has no alpha to divide by and becomes plain zero.
            uint32_t orr = a ? static_cast<uint32_t>((r + a / 2) / a) : 0;
            uint32_t og = a ? static_cast<uint32_t>((g + a / 2) / a) : 0;
            uint32_t ob = a ? static_cast<uint32_t>((b + a / 2) / a) : 0;
            orow[x] = oa << 24 | orr << 16 | og << 8 | ob;
        }
    }
}

}  // namespace

SDL_Surface* shrinkPicture(SDL_Surface* src, int w, int h) {
    if (!src || w <= 0 || h <= 0 || w > src->w || h > src->h) return nullptr;
    const Uint32 f = src->format->format;
    // A decoded photograph (three bytes a pixel) is read as it is, without
    // first being copied out to four.
    const bool threeBytes = f == SDL_PIXELFORMAT_RGB24 || f == SDL_PIXELFORMAT_BGR24;
    SDL_Surface* in = f == SDL_PIXELFORMAT_ARGB8888 || threeBytes
                          ? src
                          : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!in) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        // A converted copy belongs to this function and is freed on each way out; src never is.
        if (in != src) SDL_FreeSurface(in);
        return nullptr;
    }
    if (SDL_MUSTLOCK(in)) SDL_LockSurface(in);
    if (f == SDL_PIXELFORMAT_RGB24)
        shrinkInto(in, out, [](const uint8_t* row, int x) {
            const uint8_t* p = row + 3 * x;
            return 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        });
    else if (f == SDL_PIXELFORMAT_BGR24)
        shrinkInto(in, out, [](const uint8_t* row, int x) {
            const uint8_t* p = row + 3 * x;
            return 0xFF000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        });
    else
        shrinkInto(in, out, [](const uint8_t* row, int x) {
            return reinterpret_cast<const uint32_t*>(row)[x];
        });
    if (SDL_MUSTLOCK(in)) SDL_UnlockSurface(in);
    if (in != src) SDL_FreeSurface(in);
    return out;
}

}  // namespace qe
