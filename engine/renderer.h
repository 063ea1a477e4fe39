#pragma once
// Drawing on an SDL renderer in canvas coordinates: a window's renderer (the
// canvas letterboxed into the window) or an offscreen one drawing to pixels.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace qe {

class Image;

class Renderer {
public:
    // Takes ownership of the SDL renderer.
    Renderer(SDL_Renderer* r, Vec2 canvas);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A software renderer drawing into a picture of the canvas size.
    static std::unique_ptr<Renderer> offscreen(Vec2 canvas);

    SDL_Renderer* sdl() const { return r_; }
    Vec2 canvas() const { return canvas_; }
    uint64_t epoch() const { return epoch_; }
    static bool alive(uint64_t epoch);
    // Physical pixels per canvas pixel; text is rasterised at this scale.
    float outputScale() const { return outputScale_; }
    void setOutputScale(float s) { outputScale_ = s; }

    void beginFrame(float glow);
    void endFrame(float glow);

    void fillRect(Rect r, Color c);
    void fillRoundedRect(Rect r, float radius, Color c);
    void strokeRoundedRect(Rect r, float radius, float width, Color c);
    void drawImage(Image& img, Rect dst, Color tint);
    // Nine-slice: the corners keep their size, the edges and middle stretch.
    void drawImageNine(Image& img, Rect dst, const int margins[4], Color tint);
    void drawTexture(SDL_Texture* t, Rect dst, Color tint, bool additive = false);
    // An opaque picture under an opaque tint is copied, not blended.
    void copyTexture(SDL_Texture* t, Rect dst, Color tint);
    void drawFocusRing(Rect r);

    // Offscreen only: the picture drawn so far.
    SDL_Surface* surface() const { return surface_; }
    bool savePng(const std::string& path) const;

private:
    SDL_Texture* circle(int radius);

    SDL_Renderer* r_;
    SDL_Surface* surface_ = nullptr;
    Vec2 canvas_;
    float outputScale_ = 1.f;
    uint64_t epoch_;
    std::map<int, SDL_Texture*> circles_;
    SDL_Texture* sceneTex_ = nullptr;  // the frame, at the output's resolution
    int sceneW_ = 0, sceneH_ = 0;
    SDL_Texture* glowSmall_ = nullptr;   // the frame shrunk, to read back
    SDL_Texture* glowStream_ = nullptr;  // the bright parts blurred, to add on top
    std::vector<uint32_t> glowPx_;
    bool glowing_ = false;
};

}  // namespace qe
