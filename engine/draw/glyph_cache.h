#pragma once
// The glyph cache: numbers (the HUD's counters) drawn from their glyphs.
// Each digit and the minus sign is rasterised once per font with SDL_ttf and
// kept as a texture, and a number is laid out from them where SDL_ttf would
// put each glyph in the whole line, so that a counter that changes every
// second costs no rasterising. Drawn, they give the pixels of the line
// rasterised whole; a font whose glyphs do not line up that way (kerning,
// glyphs that touch) is found out the first time and its text is always
// rasterised whole.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace qe {

class Renderer;

class GlyphCache {
public:
    GlyphCache() = default;
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // A glyph's texture at its place in the line, in output pixels from the
    // line's top left corner.
    struct Placed {
        TexturePtr tex;
        int x = 0, y = 0;
    };
    // The glyphs of `text` in `font` and the size of the whole line; false
    // unless the text is a number and the font lines its glyphs up as above.
    // The glyphs are kept while the font is open.
    bool lay(Renderer& r, const std::shared_ptr<TTF_Font>& font, const std::string& text,
             std::vector<Placed>& out, int& w, int& h);
    // Whether `text` is made only of the characters kept as glyphs.
    static bool isNumber(const std::string& text);

private:
    struct Glyph {
        TexturePtr tex;
        int w = 0, h = 0;                            // of its picture
        int minx = 0, maxx = 0, miny = 0, maxy = 0;  // its ink, from its origin
        int advance = 0;
    };
    struct Face {
        std::weak_ptr<TTF_Font> font;  // gone when the font is closed
        uint64_t epoch = 0;            // the renderer its textures belong to
        bool lines = false;            // its glyphs line up as the whole line's do
        int ascent = 0, height = 0;
        std::vector<Glyph> glyphs;  // in the order of kChars
    };
    Face* face(Renderer& r, const std::shared_ptr<TTF_Font>& font);
    std::map<TTF_Font*, Face> faces_;
};

}  // namespace qe
