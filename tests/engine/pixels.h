/*
 * Samples single pixels of a renderer's surface as 0 to 255 channels, and builds ARGB surfaces
 * filled row by row.
 */
#pragma once
// Reading back what the offscreen renderer drew.

#include <SDL.h>

#include <cstdint>

#include "engine/draw/renderer.h"
#include "engine/draw/types.h"

namespace qt {

struct Rgb {
    int r, g, b;
};

inline Rgb pixel(const qe::Renderer& r, int x, int y) {
    SDL_Surface* s = r.surface();
    // The pitch is in bytes, so a quarter of it steps one row, padding included; this needs 4-byte
    // pixels and x, y inside the surface.
    uint32_t v = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    uint8_t cr, cg, cb;
    SDL_GetRGB(v, s->format, &cr, &cg, &cb);
    return {cr, cg, cb};
}

// A picture in memory: one colour, or a vertical gradient when `to` differs.
inline SDL_Surface* solidSurface(int w, int h, qe::Color from, qe::Color to) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 brings the last row to `to`: with h = 5, row 2 gets 0.5. A single row
        // stays `from`.
        float k = h > 1 ? static_cast<float>(y) / (h - 1) : 0.f;
        qe::Color c{from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                    from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k};
        uint32_t v = SDL_MapRGBA(s->format, c.r8(), c.g8(), c.b8(), c.a8());
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = v;
    }
    // The caller owns the surface and frees it.
    return s;
}

}  // namespace qt
