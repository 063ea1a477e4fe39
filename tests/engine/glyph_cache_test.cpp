// Numbers drawn from glyphs rasterised once: in the faces and sizes the game
// writes numbers in, at the output's scale, a number laid out from its glyphs
// has the size of the line rasterised whole and, drawn tinted and with its
// shadow over a background, the very same pixels. Other text is not laid out
// from glyphs.
#include "engine/draw/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/renderer.h"
#include "tests/harness/headless.h"

namespace {

using qe::Color;

// A background the text is blended over: bands of colours, some see-through.
void background(qe::DisplayList& out) {
    out.fill({300, 200, 760, 140}, Color::rgba8(20, 40, 30));
    for (int i = 0; i < 12; ++i)
        out.fill({static_cast<float>(300 + i * 63), 200, 40, 140},
                 Color::rgba8(static_cast<uint8_t>(40 + i * 17), 200, 90,
                              static_cast<uint8_t>(90 + i * 13)));
}

// The text drawn as a label draws it, a frame drawn whole: its shadow a few
// pixels off, then the text, tinted.
template <class DrawLine>
void drawTinted(qe::Renderer& r, float shadowOffset, DrawLine line) {
    qe::DisplayList out(r);
    background(out);
    line(out, shadowOffset, Color::rgba8(0, 0, 0, 112));
    line(out, 0.f, Color::rgba8(247, 238, 214));
    r.redrawWhole();
    r.drawFrame(std::move(out));
}

struct Face {
    const char* face;
    int size;
};
const Face kFaces[] = {
    {"serif-bold", 54}, {"serif-bold", 36}, {"sans-bold", 21}, {"sans", 24}, {"sans", 16}};
const char* const kNumbers[] = {"0",          "7",  "12",  "583",  "1000",     "-5",       "-",
                                "9876543210", "11", "404", "-120", "00000000", "314159265"};

TEST(GlyphCache, ANumberFromItsGlyphsHasThePixelsOfTheLineRasterisedWhole) {
    qt::Headless h;
    for (const float scale : {1.f, 1.5f}) {
        h.setOutput(scale);
        qe::Renderer& r = h.renderer();
        const SDL_Color white{255, 255, 255, 255};
        for (const Face& f : kFaces) {
            const int pt = static_cast<int>(f.size * scale + 0.5f);
            const std::shared_ptr<TTF_Font> font = h.services().fonts.get(f.face, pt);
            ASSERT_TRUE(font) << f.face;
            for (const char* number : kNumbers) {
                SCOPED_TRACE(std::string(f.face) + " " + std::to_string(pt) + " " + number);
                std::vector<qe::GlyphCache::Placed> glyphs;
                int w = 0, h2 = 0;
                ASSERT_TRUE(h.services().glyphs.lay(r, font, number, glyphs, w, h2))
                    << "the face's glyphs line up as its lines do";
                SDL_Surface* whole = TTF_RenderUTF8_Blended(font.get(), number, white);
                ASSERT_TRUE(whole);
                EXPECT_EQ(w, whole->w);
                EXPECT_EQ(h2, whole->h);
                const qe::TexturePtr tex = r.makeTexture(whole);
                SDL_FreeSurface(whole);
                ASSERT_TRUE(tex);
                // On whole output pixels, as labels place their text.
                const float x = 334, y = 222, shadow = std::round(f.size / 14.f * scale) / scale;
                drawTinted(r, shadow, [&](qe::DisplayList& out, float d, Color tint) {
                    out.texture(tex, {x + d, y + d, w / scale, h2 / scale}, tint);
                });
                const std::vector<uint32_t> want = h.pixels();
                drawTinted(r, shadow, [&](qe::DisplayList& out, float d, Color tint) {
                    for (const qe::GlyphCache::Placed& g : glyphs)
                        out.texture(g.tex,
                                    {x + d + g.x / scale, y + d + g.y / scale,
                                     g.tex->width() / scale, g.tex->height() / scale},
                                    tint);
                });
                EXPECT_TRUE(h.pixels() == want);
            }
        }
    }
}

TEST(GlyphCache, OnlyNumbersAreLaidOutFromGlyphs) {
    qt::Headless h;
    const std::shared_ptr<TTF_Font> font = h.services().fonts.get("sans", 24);
    ASSERT_TRUE(font);
    std::vector<qe::GlyphCache::Placed> glyphs;
    int w = 0, h2 = 0;
    for (const char* text : {"", "12:30", "1.5", "x2", "Score", "1 000", "+3"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(h.services().glyphs.lay(h.renderer(), font, text, glyphs, w, h2));
    }
}

}  // namespace
