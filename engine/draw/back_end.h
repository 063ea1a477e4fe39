#pragma once
// The back end: draws a display list's operations through an SDL renderer,
// on the GPU or in software, in output pixels. Every operation is first
// placed: its rectangle mapped from canvas coordinates and rounded to whole
// output pixels (so that neighbours meet without a seam at any scale), and the
// texture it draws from chosen. Placing comes before drawing so that the
// renderer can compare what two frames draw before it draws anything.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

#include "engine/draw/display_list.h"

namespace qe {

// Where an operation lands in output pixels and what it draws from.
struct Placed {
    SDL_Rect bounds{0, 0, 0, 0};  // every pixel it may touch; empty: it draws nothing
    // Drawn under a clip, each pixel inside it is as the whole operation
    // draws it. Not so for what SDL scales as it draws: a clip moves where
    // its samples fall.
    bool exactInParts = true;
    SDL_Texture* tex = nullptr;  // what it draws from (pictures, text), if anything
    uint64_t serial = 0;         // that texture's serial number
    int texW = 0, texH = 0;
    bool provisional = false;  // a stand-in: the next frame draws it from its own copy

    bool sameAs(const Placed& o) const {
        return SDL_RectEquals(&bounds, &o.bounds) && serial == o.serial && !provisional &&
               !o.provisional;
    }
};

class BackEnd {
public:
    BackEnd(SDL_Renderer* r, uint64_t epoch) : r_(r), epoch_(epoch) {}
    ~BackEnd() { release(); }
    BackEnd(const BackEnd&) = delete;
    BackEnd& operator=(const BackEnd&) = delete;

    // Canvas point p lands on output pixel origin + p * scale.
    void setMapping(Vec2 origin, float scale) { origin_ = origin, scale_ = scale; }
    float scale() const { return scale_; }
    Vec2 origin() const { return origin_; }
    // A canvas rectangle in output pixels, each edge on the nearest whole pixel.
    SDL_Rect toPixels(Rect r) const;

    // `frame` is the frame being drawn: pictures note the copies it shows.
    Placed place(const DrawOp& op, uint64_t frame);
    void draw(const DrawOp& op, const Placed& p);
    void fill(const SDL_Rect& at, Color c);
    // Lets go of its own textures, before the SDL renderer goes.
    void release();

private:
    void drawRoundedRect(const SDL_Rect& at, float radius, Color c);
    void drawStroke(const SDL_Rect& at, float radius, float width, Color c);
    void drawFocusRing(Rect around);
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, Color tint,
              SDL_BlendMode mode);
    // Anti-aliased discs and rings, white, 2 * radius pixels square: rounded
    // corners are their quarters, copied one to one.
    SDL_Texture* ring(int radius, int width);  // width >= radius: a disc

    SDL_Renderer* r_;
    uint64_t epoch_;
    Vec2 origin_{0, 0};
    float scale_ = 1.f;
    std::map<std::pair<int, int>, SDL_Texture*> rings_;
};

}  // namespace qe
