#pragma once
// Drawing on an SDL renderer in canvas coordinates: a window's renderer (the
// canvas letterboxed into the window) or an offscreen one drawing to pixels.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/draw/damage.h"
#include "engine/draw/halos.h"
#include "engine/draw/types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;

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

    // One frame: `paint` draws the whole picture and is called first to write
    // down what it draws, then to draw. Only what changed since the last frame
    // is drawn again (the whole picture after anything else drew here, or when
    // told to); a frame that changed nothing draws nothing. With `glow` above
    // zero, whatever is bright gets a halo of that strength, added over the
    // frame. The drawing calls below belong inside `paint`.
    void drawFrame(float glow, const std::function<void()>& paint);
    // How many frames drawFrame() has written down: the last one's number.
    uint64_t frames() const { return frames_; }
    // A picture shown in the bars beside the letterboxed canvas (none: black).
    void setBackdrop(std::shared_ptr<Image> img) { backdrop_ = std::move(img); }
    // The next frame is drawn whole (the window's pixels were lost or rescaled).
    void redrawWhole() { shownValid_ = false; }
    // The canvas rectangles the last frame changed; all of it after a whole redraw.
    const std::vector<Rect>& changed() const { return changed_; }
    bool changedWhole() const { return changedWhole_; }
    // Shows the last frame in the window: only the parts it changed, where the
    // window's pixels stay between frames (the software renderer's do).
    void present();
    // Fresh memory costs a fault for each page the first time it is written,
    // and in software the window's pixels and the glow's underlay are 4 MB
    // each at 1280 x 800: written on a thread of their own while the game is
    // put in place, the first frame finds them ready (an underlay the first
    // frame has no glow for is let go of there). awaitAhead() waits for the
    // thread; it must come before anything can change the window, whose
    // pixels a resize replaces, and before the first frame.
    void readyAhead();
    void awaitAhead();
    // Whoever draws next (a node's version): what it draws is kept or redrawn with it.
    void setOwner(uint64_t version) { owner_ = version; }

    void fillRect(Rect r, Color c);
    void fillRoundedRect(Rect r, float radius, Color c);
    void strokeRoundedRect(Rect r, float radius, float width, Color c);
    void drawImage(Image& img, Rect dst, Color tint);
    // Nine-slice: the corners keep their size, the edges and middle stretch.
    void drawImageNine(Image& img, Rect dst, const int margins[4], Color tint);
    void drawTexture(SDL_Texture* t, Rect dst, Color tint, bool additive = false);
    // The same, for a texture whose pixels are kept too (`px`, 32-bit ARGB at
    // the texture's size, none showing outside `ink`): in software, one to one
    // and tinted, they are blended straight onto the canvas, as SDL blends a
    // tinted texture, only without its per-pixel generality.
    void drawKeptTexture(SDL_Texture* t, const uint32_t* px, Rect ink, Rect dst, Color tint);
    // An opaque picture under an opaque tint is copied, not blended.
    void copyTexture(SDL_Texture* t, Rect dst, Color tint);
    void drawFocusRing(Rect r);

    // Offscreen only: the picture drawn so far.
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Texture* circle(int radius);
    // Each drawing call asks first: written down while recording (and then
    // not drawn), skipped when it lies outside the part being drawn again.
    bool admit(DrawnPiece p);
    // While the glow is on, each drawing call asks for its halo (made the
    // first time, while recording), and the halos are added after the rest.
    void wantHalo(const Halos::Key& k, Vec2 made, Rect dst, Color tint,
                  const std::function<void(const SDL_FRect&)>& paint, Image* img = nullptr);
    void haloOfFill(Rect r, Color c);
    void haloOfTexture(SDL_Texture* t, Rect dst, Color tint);
    void haloOfImage(Image& img, const Halos::Key& k, Vec2 made, Rect dst, Color tint);
    void drawHalos();
    void rawHalo(Halos::Halo& h, Rect at, Color tint);
    // Software: adds a halo drawn one to one straight onto the pixels, far
    // quicker than the renderer's own adding. False where it cannot.
    bool addByHand(const Halos::Halo& h, Rect at, uint8_t alpha);
    // The pixels the software renderer draws into, where they can be written
    // straight (one output pixel per canvas pixel, 32-bit xRGB).
    SDL_Surface* pixelsByHand() const;
    SDL_Rect writable(int x0, int y0, int x1, int y1, const SDL_Surface* on = nullptr) const;
    // The pixel of `on` (this frame's pixels by hand, unless given) at the
    // canvas point (x, y), with what was drawn before already there; `stride`
    // is its row length in pixels.
    uint32_t* pixelsUnder(int x, int y, int& stride, SDL_Surface* on = nullptr);
    // Lays a picture drawn at w x h output pixels at (x0, y0) by hand, from
    // the pixels kept with its halo. False where it cannot.
    bool layByHand(const Image& img, int x0, int y0, int w, int h, Color tint);
    bool scaledCopy(SDL_Texture* t, const SDL_Rect* src, Rect dst) const;
    void rawFillRect(Rect r, Color c);
    // Software: a translucent fill laid straight onto the pixels, as the
    // renderer blends it but far quicker. False where it cannot.
    bool fillByHand(Rect r, Color c);
    void clearWindow();
    void rawRoundedRect(Rect r, float radius, Color c);
    void rawStroke(Rect r, float radius, float width, Color c);
    void rawTexture(SDL_Texture* t, Rect dst, Color tint, bool additive);
    bool blendByHand(SDL_Texture* t, const uint32_t* px, Rect ink, Rect dst, Color tint);
    void rawCopy(SDL_Texture* t, Rect dst, Color tint);

    enum class Pass { Direct, Recording, Part };
    Pass pass_ = Pass::Direct;
    bool inFrame_ = false;
    uint64_t owner_ = 0;
    Rect part_{};
    size_t drawn_ = 0;    // pieces met so far in this pass
    size_t painted_ = 0;  // this frame's pieces before its halos
    std::vector<DrawnPiece> recorded_;
    std::vector<DrawnPiece> shown_;  // what the pixels show, as pieces
    bool shownValid_ = false;
    std::vector<Rect> changed_;
    bool changedWhole_ = true;
    bool software_ = false;
    uint64_t frames_ = 0;

    SDL_Renderer* r_;
    SDL_Surface* surface_ = nullptr;
    Vec2 canvas_;
    float outputScale_ = 1.f;
    std::shared_ptr<Image> backdrop_;
    uint64_t epoch_;
    std::map<int, SDL_Texture*> circles_;
    float glow_ = 0.f;              // this frame's
    std::unique_ptr<Halos> halos_;  // only while the glow is on
    struct HaloUse {
        Halos::Halo* halo;
        Rect dst;
        float alpha;
        uint64_t owner;
    };
    std::vector<HaloUse> haloUses_;  // in this pass, in drawing order
    SDL_Surface* byHand_ = nullptr;  // this frame's pixelsByHand()
    // While the glow is on, in software: the canvas as the first pieces of
    // the frame leave it (those that stay as they are, under what moves),
    // copied back instead of drawing them again.
    std::vector<uint32_t> under_;
    std::vector<uint32_t> underReady_;  // its pages written ahead, until first taken
    std::thread ahead_;                 // readyAhead()'s, until awaited
    std::vector<DrawnPiece> underPieces_;
    size_t underUse_ = 0;   // this frame's first pieces in the underlay
    size_t underTake_ = 0;  // this frame's first pieces to take into it
    bool planUnder();       // true: this frame is to be drawn whole, to take one
    void takeUnder();
    void putUnder(Rect area);

    // In software, one to one: what a part drawn again shows once the pieces
    // under what changed in it are drawn, kept from the frame that drew them.
    // The next frame that draws the same part again over the same pieces
    // (a counter ticking on its panel) copies those pixels back instead of
    // drawing the pieces again.
    struct PartUnder {
        Rect part;
        std::vector<DrawnPiece> pieces;  // the first pieces over the part, in order
        std::vector<uint32_t> px;
        uint64_t used = 0;  // the frame that last used or made it
    };
    std::vector<PartUnder> partUnders_;
    uint64_t partFrames_ = 0;
    SDL_Surface* partPixels_ = nullptr;  // this frame's pixelsByHand(), while parts are kept
    size_t skipUpTo_ = 0;             // in this part: pieces up to here are in the pixels put back
    size_t keepAt_ = 0;               // in this part: its pixels are kept before this piece
    std::vector<size_t> keepPieces_;  // in this part: the pieces under the pixels kept
    std::vector<uint32_t> keptPx_;
    // Puts a part's pixels back (true), or plans to keep them this time.
    bool planPart(Rect part, const std::vector<bool>& kept);
    void keepPart();
    void copyPart(Rect part, uint32_t* px, bool toCanvas);
};

}  // namespace qe
