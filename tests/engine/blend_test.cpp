// Blending by hand gives the software renderer's own results for every kind
// of pixel: clear, faint, half, opaque, dark and bright, over dark and bright,
// through full and partial alphas. The renderer rounds down a little where
// this rounds to the nearest: a few levels apart at most.
#include "engine/draw/blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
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

// Drawn at its own size, a picture sampled between pixels is the picture; drawn
// larger or smaller, a picture of one colour stays that colour, and any cut of
// it has the pixels of the whole.
TEST(Blend, ScaledPicturesSampleTheirOwnPixels) {
    const int w = 9, h = 6;
    std::mt19937 rng(3);
    std::vector<uint32_t> pic(w * h), under(40 * 30, 0xFF204030u);
    for (auto& p : pic) p = static_cast<uint32_t>(rng());
    std::vector<uint32_t> own = under, sampled = under;
    qe::blendOver(own.data(), 40, pic.data(), w, w, h, 180);
    qe::blendScaled(sampled.data(), 40, w, h, 0, 0, w, h, pic.data(), w, h, 180);
    EXPECT_EQ(own, sampled);

    const std::vector<uint32_t> flat(w * h, 0xC0F0C080u);
    std::vector<uint32_t> one = under;
    qe::blendOver(one.data(), 1, flat.data(), 1, 1, 1, 200);
    for (auto [dw, dh] : {std::pair{31, 23}, std::pair{5, 4}}) {
        std::vector<uint32_t> plain = under;
        qe::blendScaled(plain.data(), 40, dw, dh, 0, 0, dw, dh, flat.data(), w, h, 200);
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) ASSERT_EQ(plain[y * 40 + x], one[0]) << dw << " wide";
        std::vector<uint32_t> whole = under, cut = under;
        qe::blendScaled(whole.data(), 40, dw, dh, 0, 0, dw, dh, pic.data(), w, h, 200);
        qe::blendScaled(cut.data() + 40 + 2, 40, dw, dh, 2, 1, dw - 3, dh - 2, pic.data(), w, h,
                        200);
        for (int y = 1; y < dh - 1; ++y)
            for (int x = 2; x < dw - 1; ++x)
                ASSERT_EQ(cut[y * 40 + x], whole[y * 40 + x]) << "at " << x << "," << y;
    }
}

// A tinted picture blended by hand has, to the last bit, the pixels SDL's own
// blitter gives it, over a picture with alpha and over one without: every
// kind of pixel through tints of the colour and of the alpha, in rows whose
// length is not a whole number of four-pixel steps.
TEST(Blend, TintedByHandIsSdlsOwnBlendToTheBit) {
    const int w = 13, h = 7;
    std::mt19937 rng(11);
    const uint32_t levels[] = {0, 1, 2, 40, 127, 128, 200, 254, 255};
    auto pick = [&] { return rng() % 3 ? rng() & 255 : levels[rng() % 9]; };
    const uint32_t tints[] = {0xFFF7EED6u, 0x70000000u, 0xFF000000u, 0x80FFFFFFu,
                              0x01FF8040u, 0xFE010203u, 0x00FFFFFFu};
    for (uint32_t tint : tints) {
        for (bool dstAlpha : {true, false}) {
            for (int round = 0; round < 10; ++round) {
                std::vector<uint32_t> dst(w * h), src(w * h);
                for (auto& p : dst) p = pick() << 24 | pick() << 16 | pick() << 8 | pick();
                for (auto& p : src) p = pick() << 24 | pick() << 16 | pick() << 8 | pick();
                if (!dstAlpha)
                    for (auto& p : dst) p &= 0x00FFFFFFu;  // as SDL keeps such pixels
                std::vector<uint32_t> want = dst, got = dst;
                SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
                    want.data(), w, h, 32, w * 4,
                    dstAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
                SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, w * 4,
                                                                      SDL_PIXELFORMAT_ARGB8888);
                ASSERT_TRUE(target && pic);
                SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceColorMod(pic, static_cast<uint8_t>(tint >> 16),
                                       static_cast<uint8_t>(tint >> 8), static_cast<uint8_t>(tint));
                SDL_SetSurfaceAlphaMod(pic, static_cast<uint8_t>(tint >> 24));
                SDL_BlitSurface(pic, nullptr, target, nullptr);
                SDL_FreeSurface(pic);
                SDL_FreeSurface(target);
                for (int y = 0; y < h; ++y)
                    qe::blendTinted(got.data() + y * w, src.data() + y * w, w, tint, dstAlpha);
                ASSERT_EQ(got, want)
                    << std::hex << "tint " << tint << (dstAlpha ? " over alpha" : "");
            }
        }
    }
}

// A rectangle of colour laid by hand is the one SDL's software renderer fills,
// pixel for pixel, for every alpha and every level under it, on a canvas with
// alpha and on one without.
TEST(Blend, FilledByHandAsTheRendererFills) {
    // Every level in every column, and rows that are no whole number of steps.
    const int w = 67, h = 256;
    std::vector<uint32_t> under(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = static_cast<uint32_t>(x + y) & 255;
            under[static_cast<size_t>(y) * w + x] =
                v << 24 | v << 16 | (255 - v) << 8 | (v * 13 & 255);
        }
    for (const auto& [format, withAlpha] :
         {std::pair{SDL_PIXELFORMAT_ARGB8888, true}, std::pair{SDL_PIXELFORMAT_RGB888, false}}) {
        for (uint32_t alpha = 1; alpha < 255; ++alpha) {
            const uint32_t c = alpha << 24 | (alpha * 7 & 255) << 16 | (255 - alpha) << 8 | 200;
            std::vector<uint32_t> sdl = under, hand = under;
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(sdl.data(), w, h, 32, w * 4, format);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
            ASSERT_NE(r, nullptr) << SDL_GetError();
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c >> 16 & 255, c >> 8 & 255, c & 255, c >> 24);
            SDL_RenderFillRect(r, nullptr);
            SDL_RenderFlush(r);
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(s);
            qe::fillBlended(hand.data(), w, w, h, c, withAlpha);
            ASSERT_EQ(hand, sdl) << "alpha " << alpha << (withAlpha ? "" : ", no alpha");
        }
    }
}

}  // namespace
