#pragma once
// The glow's halos: for each thing drawn while the glow is on, its bright
// parts shrunk, blurred wide and kept as a texture, made the first time it is
// seen and added over the frame at its place on every frame after. A halo
// belongs to what it was made from, so a frame redraws only the halos of what
// moved or faded, and nothing is blurred twice. All of them go together when
// the glow goes off, with the pixels of the pictures kept beside them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/draw/image.h"
#include "engine/draw/types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Surface;

namespace qe {

class Halos {
public:
    // The halo is worked out at a quarter of the drawn size and blurred there
    // by twice this radius, so that it reaches 40 canvas pixels past its edge.
    static constexpr int kShrink = 4;
    static constexpr int kRadius = 5;
    static constexpr int kPad = 2 * kRadius;  // small pixels round the thing

    // What a halo is made from: which drawing call, its texture or picture,
    // its colour (without alpha: that is applied when drawn) and its size in
    // pixels where the size is part of its look.
    struct Key {
        int kind = 0;
        const void* source = nullptr;
        uint32_t rgb = 0;
        int w = 0, h = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Halo {
        bool lit = false;  // something bright: a halo to add
        Vec2 made;         // the canvas size it was made for
        int w = 0, h = 0;  // its blurred size, in small pixels
        // At the size it is drawn (output pixels): its pixels, 0xffRRGGBB,
        // for adding by hand; its texture, for adding through the renderer.
        int pw = 0, ph = 0;
        std::vector<uint32_t> px;
        SDL_Texture* tex = nullptr;
    };
    // A picture's own pixels (0xAARRGGBB), kept with its halo for laying it
    // by hand; null if not kept.
    struct Picture {
        int w = 0, h = 0;
        std::vector<uint32_t> px;
    };

    // A picture's pixels and its halo, untinted, for an output of `scale`
    // pixels per canvas pixel, worked out from the pixels alone on the
    // thread that decodes them, ahead of the frame that first shows it.
    struct Ahead : Image::Beside {
        float scale = 0;
        Picture picture;
        Halo halo;                    // in both forms: its pixels at the size
        std::vector<uint32_t> small;  // drawn, and blurred at the small size
    };
    // The work that makes one (a large picture, which has no halo, gets none).
    static Image::BesideWork madeAhead(float scale);

    explicit Halos(SDL_Renderer* r) : r_(r) {}
    ~Halos() { clear(); }
    Halos(const Halos&) = delete;
    Halos& operator=(const Halos&) = delete;

    Halo* find(const Key& k);
    // Makes the halo of a thing drawn at `size` canvas pixels, for an output
    // of `scale` pixels per canvas pixel: `paint` draws the thing in the
    // rectangle given, into a transparent picture, in its colour and fully
    // opaque. Call it only outside drawing (it draws elsewhere for a moment).
    // With `byHand`, its pixels are kept and its texture made only when asked.
    // A picture whose pixels are at hand (`picture`, under `tint`) is shrunk
    // from them instead of painted, or its halo made ahead taken.
    Halo& make(const Key& k, Vec2 size, float scale, bool byHand,
               const std::function<void(const SDL_FRect&)>& paint, const Picture* picture = nullptr,
               Color tint = {});
    // Its texture, for additive drawing (made now if it was not).
    SDL_Texture* texture(Halo& h);
    // Where the halo of a thing drawn at `dst` lies on the canvas.
    static Rect placed(const Halo& h, Rect dst);
    size_t size() const { return halos_.size(); }

    const Picture* picture(const void* source) const;
    // The picture's pixels, kept as they are once kept.
    const Picture* keepPicture(const void* source, SDL_Surface* pixels);
    // What was made ahead for `source` (an Ahead, or nothing): its pixels
    // kept, its halo made from it when asked for at its scale.
    void takeAhead(const void* source, std::unique_ptr<Image::Beside> made);
    void forgetPicture(const void* source) { pictures_.erase(source); }
    void clear();

private:
    bool paintedOverBlack(const std::function<void(const SDL_FRect&)>& paint, float iw, float ih,
                          std::vector<uint32_t>& px, int w, int h);
    static bool shrunkOverBlack(const Picture& picture, Color tint, std::vector<uint32_t>& px,
                                int w, int h);
    // The halo's small size for a thing drawn at `size`; false when it has none.
    static bool sized(Halo& h, Vec2 size);
    // From its blurred pixels at the small size: its pixels at the size drawn,
    // or its texture.
    static void keptByHand(Halo& h, const std::vector<uint32_t>& px, float scale);
    bool textured(Halo& h, const std::vector<uint32_t>& px, float scale);
    static bool pictureOf(SDL_Surface* pixels, Picture& p);
    bool fromAhead(const Key& k, Vec2 size, float scale, bool byHand, Color tint, Halo& h);

    SDL_Renderer* r_;
    std::map<Key, Halo> halos_;
    std::map<const void*, Picture> pictures_;
    std::map<const void*, std::unique_ptr<Ahead>> ahead_;  // halos made ahead, until used
};

}  // namespace qe
