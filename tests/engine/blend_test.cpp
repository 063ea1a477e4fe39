// Blending by hand gives the software renderer's own results for every kind
// of pixel: clear, faint, half, opaque, dark and bright, over dark and bright,
// through full and partial alphas. The renderer rounds down a little where
// this rounds to the nearest: a few levels apart at most.
#include "engine/blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// `src` drawn over `dst` by SDL's software renderer, blending or adding.
std::vector<uint32_t> bySdl(const std::vector<uint32_t>& dst, std::vector<uint32_t> src, int w,
                            int h, int alpha, SDL_BlendMode mode) {
    std::vector<uint32_t> out = dst;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* pic =
        SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(pic, mode);
    SDL_SetSurfaceAlphaMod(pic, static_cast<uint8_t>(alpha));
    SDL_BlitSurface(pic, nullptr, target, nullptr);
    SDL_FreeSurface(pic);
    SDL_FreeSurface(target);
    return out;
}

int farthest(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, bool withTop) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int sh = 0; sh < (withTop ? 32 : 24); sh += 8)
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> sh) & 0xFF) -
                                             static_cast<int>((b[i] >> sh) & 0xFF)));
    return worst;
}

TEST(Blend, ByHandMatchesTheRenderer) {
    // 7 x 5: rows that are not a whole number of four-pixel steps.
    const int w = 7, h = 5;
    std::mt19937 rng(7);
    const uint32_t levels[] = {0, 1, 40, 127, 128, 200, 254, 255};
    auto pick = [&] { return levels[rng() % 8]; };
    for (int alpha : {255, 200, 128, 33, 1}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<uint32_t> dst(w * h), src(w * h);
            for (auto& p : dst) p = 0xFF000000u | pick() << 16 | pick() << 8 | pick();
            for (auto& p : src) p = pick() << 24 | pick() << 16 | pick() << 8 | pick();
            std::vector<uint32_t> blended = dst;
            qe::blendOver(blended.data(), w, src.data(), w, w, h, alpha);
            EXPECT_LE(farthest(blended, bySdl(dst, src, w, h, alpha, SDL_BLENDMODE_BLEND), true), 3)
                << "blending, alpha " << alpha;
            std::vector<uint32_t> lit = dst, light = src;
            for (auto& p : light) p |= 0xFF000000u;  // light is opaque
            qe::addLight(lit.data(), w, light.data(), w, w, h, alpha);
            EXPECT_LE(farthest(lit, bySdl(dst, light, w, h, alpha, SDL_BLENDMODE_ADD), false), 3)
                << "adding, alpha " << alpha;
        }
    }
}

}  // namespace
