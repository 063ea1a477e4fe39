#pragma once
// The renderer: draws each frame's display list on an SDL renderer (a
// window's, on the GPU or in software, or an offscreen one drawing into a
// picture), the canvas letterboxed into the output with its aspect kept.
//
// The picture of the window is kept from frame to frame: in software it is
// the window's own surface, on a GPU a target texture shown with one copy.
// Each frame only the dirty rectangles (partial_redraw.h) are drawn again,
// clipped, and only they are shown; a frame that changes nothing is not drawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/draw/back_end.h"
#include "engine/draw/display_list.h"
#include "engine/draw/partial_redraw.h"
#include "engine/draw/types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace qe {

class Image;

class Renderer {
public:
    // Where the picture of the output is kept between frames: in the output
    // itself (SDL's software renderer keeps its pixels), or in a target texture
    // (a GPU's output is gone after each present).
    enum class Keep { InOutput, InTexture };
    // Takes ownership of the SDL renderer.
    Renderer(SDL_Renderer* r, Vec2 canvas, Keep keep);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A software renderer drawing into a picture of the canvas at `scale`,
    // kept in the picture itself or, to draw as on a GPU, in a target texture
    // copied into the picture after each frame.
    static std::unique_ptr<Renderer> offscreen(Vec2 canvas, float scale = 1.f,
                                               Keep keep = Keep::InOutput);
    // How a window's renderer keeps its picture: in a texture unless it is
    // SDL's software renderer.
    static Keep keepFor(SDL_Renderer* r);

    SDL_Renderer* sdl() const { return r_; }
    Vec2 canvas() const { return canvas_; }
    uint64_t epoch() const { return epoch_; }
    static bool alive(uint64_t epoch);
    // Output pixels per canvas pixel; text is rasterised at this scale.
    float outputScale() const { return backEnd_.scale(); }
    // Letterboxes the canvas into the output's present size (after the window
    // was resized); the next frame is drawn whole.
    void fitOutput();
    // A point in the window's coordinates (SDL's mouse events) on the canvas.
    Vec2 windowToCanvas(Vec2 p) const;
    // A texture of the surface's pixels, for this renderer (null on failure).
    TexturePtr makeTexture(SDL_Surface* s) const;

    // Draws a frame: only what differs from the last one's list.
    void drawFrame(DisplayList list);
    // The last frame showed a picture from a stand-in: drawn again at the
    // same size, it shows its own copy.
    bool showsStandIn() const { return provisional_; }
    // How many frames drawFrame() has been given: the last one's number.
    uint64_t frames() const { return frames_; }
    // A picture shown in the bars beside the letterboxed canvas (none: black).
    void setBackdrop(std::shared_ptr<Image> img) { backdrop_ = std::move(img); }
    // The next frame is drawn whole (the window's pixels were lost).
    void redrawWhole() { lastValid_ = false; }
    // The output rectangles the last frame drew; the whole output after a
    // whole redraw, none when it changed nothing.
    const std::vector<SDL_Rect>& changed() const { return changed_; }
    bool changedWhole() const { return changedWhole_; }
    // Shows the last frame in the window: only the rectangles it changed.
    void present();

    // Offscreen only: the picture drawn so far.
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Rect outputRect() const;
    void drawWhole();
    void drawBackdrop();
    bool useTarget();
    void showTarget();

    SDL_Renderer* r_;
    SDL_Surface* surface_ = nullptr;
    Vec2 canvas_;
    Keep keep_;
    uint64_t epoch_;
    BackEnd backEnd_;
    SDL_Rect canvasPx_{0, 0, 0, 0};  // the canvas in output pixels
    SDL_Texture* target_ = nullptr;  // Keep::InTexture: the picture of the output
    int targetW_ = 0, targetH_ = 0;
    PlacedList last_;
    bool lastValid_ = false;
    bool provisional_ = false;
    std::vector<SDL_Rect> changed_;
    bool changedWhole_ = false;
    uint64_t frames_ = 0;
    std::shared_ptr<Image> backdrop_;
};

}  // namespace qe
