#include "engine/draw/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>

#include "engine/draw/renderer.h"

namespace qe {

namespace {

const std::string kChars = "0123456789-";

int indexOf(char c) {
    const size_t i = kChars.find(c);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

// A line in which every character kept follows every other (and itself)
// once: laid out from glyphs, it shows any pair that does not line up.
void everyPair(int t, int p, std::vector<int>& a, std::vector<int>& seq) {
    const int k = static_cast<int>(kChars.size());
    if (t > 2) {
        if (2 % p == 0)
            for (int j = 1; j <= p; ++j) seq.push_back(a[static_cast<size_t>(j)]);
        return;
    }
    a[static_cast<size_t>(t)] = a[static_cast<size_t>(t - p)];
    everyPair(t + 1, p, a, seq);
    for (int j = a[static_cast<size_t>(t - p)] + 1; j < k; ++j) {
        a[static_cast<size_t>(t)] = j;
        everyPair(t + 1, t, a, seq);
    }
}

std::string everyPairLine() {
    std::vector<int> a(4, 0), seq;
    everyPair(1, 1, a, seq);
    std::string line;
    for (int i : seq) line += kChars[static_cast<size_t>(i)];
    return line + line.front();  // the last pair wraps round
}

uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(
        static_cast<const void*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch))[x];
}

}  // namespace

bool GlyphCache::isNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return indexOf(c) >= 0; });
}

namespace {

// Where SDL_ttf puts each glyph of a line and how large the line is: the
// glyphs follow each other by their advances, and the line spans their ink
// and advances, and the font's height from the top of its ascent.
struct Line {
    std::vector<int> x;  // each glyph's origin
    int w = 0, h = 0;
    int xstart = 0, ystart = 0;  // where the origin of the line lies in it
};

template <class G>
Line lineOf(const std::vector<G>& glyphs, int ascent, int height, const std::string& text) {
    Line l;
    int at = 0, minx = 0, maxx = 0, miny = 0, maxy = height;
    for (char c : text) {
        const G& g = glyphs[static_cast<size_t>(indexOf(c))];
        l.x.push_back(at);
        minx = std::min(minx, at + g.minx);
        maxx = std::max(maxx, at + g.maxx);
        miny = std::min(miny, ascent - g.maxy);
        maxy = std::max(maxy, ascent - g.miny);
        at += g.advance;
    }
    maxx = std::max(maxx, at);
    l.w = maxx - minx, l.h = maxy - miny;
    l.xstart = -minx, l.ystart = -miny;
    return l;
}

// Where a glyph's own picture (the glyph rasterised alone) goes in a line.
template <class G>
SDL_Point placeIn(const Line& l, size_t i, const G& g, int ascent) {
    const int ownX = -std::min(0, g.minx), ownY = -std::min(0, ascent - g.maxy);
    return {l.xstart + l.x[i] - ownX, l.ystart - ownY};
}

}  // namespace

GlyphCache::Face* GlyphCache::face(Renderer& r, const std::shared_ptr<TTF_Font>& open) {
    // The glyphs of fonts closed since go with them.
    for (auto it = faces_.begin(); it != faces_.end();) {
        if (!it->second.font.expired()) {
            ++it;
            continue;
        }
        it = faces_.erase(it);
    }
    TTF_Font* font = open.get();
    auto it = faces_.find(font);
    if (it != faces_.end() && it->second.epoch == r.epoch()) return &it->second;
    Face& f = faces_[font];
    f = Face{};
    f.font = open;
    f.epoch = r.epoch();
    f.ascent = TTF_FontAscent(font);
    f.height = TTF_FontHeight(font);
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> pictures;
    bool ok = true;
    for (char c : kChars) {
        Glyph g;
        const char one[2] = {c, '\0'};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, one, white);
        ok = ok && s && s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s) &&
             TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &g.minx, &g.maxx, &g.miny, &g.maxy,
                                &g.advance) == 0;
        if (s) g.w = s->w, g.h = s->h;
        pictures.push_back(s);
        f.glyphs.push_back(g);
    }
    // The line of every pair, rasterised whole and laid out from the glyphs:
    // each pixel must come from one glyph's picture, as it is there.
    const std::string probe = everyPairLine();
    SDL_Surface* whole = ok ? TTF_RenderUTF8_Blended(font, probe.c_str(), white) : nullptr;
    if (whole) {
        const Line l = lineOf(f.glyphs, f.ascent, f.height, probe);
        ok = whole->w == l.w && whole->h == l.h &&
             whole->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(whole);
        std::vector<int> from(ok ? static_cast<size_t>(l.w) * static_cast<size_t>(l.h) : 0, -1);
        std::vector<SDL_Point> at;
        for (size_t i = 0; ok && i < probe.size(); ++i) {
            const int gi = indexOf(probe[i]);
            const SDL_Surface* s = pictures[static_cast<size_t>(gi)];
            const SDL_Point p = placeIn(l, i, f.glyphs[static_cast<size_t>(gi)], f.ascent);
            at.push_back(p);
            for (int y = 0; ok && y < s->h; ++y)
                for (int x = 0; ok && x < s->w; ++x) {
                    if ((pixelAt(s, x, y) >> 24) == 0) continue;
                    const int wx = p.x + x, wy = p.y + y;
                    ok = wx >= 0 && wy >= 0 && wx < l.w && wy < l.h;
                    int* owner = ok ? &from[static_cast<size_t>(wy * l.w + wx)] : nullptr;
                    ok = ok && *owner < 0;
                    if (ok) *owner = static_cast<int>(i);
                }
        }
        for (int y = 0; ok && y < l.h; ++y)
            for (int x = 0; ok && x < l.w; ++x) {
                const uint32_t want = pixelAt(whole, x, y);
                const int owner = from[static_cast<size_t>(y * l.w + x)];
                if (owner < 0) {
                    ok = (want >> 24) == 0;
                    continue;
                }
                const size_t o = static_cast<size_t>(owner);
                const SDL_Surface* s = pictures[static_cast<size_t>(indexOf(probe[o]))];
                ok = pixelAt(s, x - at[o].x, y - at[o].y) == want;
            }
        SDL_FreeSurface(whole);
    } else {
        ok = false;
    }
    for (size_t i = 0; ok && i < pictures.size(); ++i) {
        f.glyphs[i].tex = r.makeTexture(pictures[i]);
        ok = f.glyphs[i].tex != nullptr;
    }
    for (SDL_Surface* s : pictures)
        if (s) SDL_FreeSurface(s);
    if (!ok) f.glyphs.clear();
    f.lines = ok;
    return &f;
}

bool GlyphCache::lay(Renderer& r, const std::shared_ptr<TTF_Font>& font, const std::string& text,
                     std::vector<Placed>& out, int& w, int& h) {
    out.clear();
    if (!font || !isNumber(text)) return false;
    const Face* f = face(r, font);
    if (!f->lines) return false;
    const Line l = lineOf(f->glyphs, f->ascent, f->height, text);
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = f->glyphs[static_cast<size_t>(indexOf(text[i]))];
        const SDL_Point p = placeIn(l, i, g, f->ascent);
        out.push_back({g.tex, p.x, p.y});
    }
    w = l.w, h = l.h;
    return true;
}

}  // namespace qe
