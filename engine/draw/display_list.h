#pragma once
// The display list: what one frame draws, as typed draw operations in canvas
// coordinates, in drawing order. The scene tree fills one each frame; the
// renderer compares it with the last frame's to find what changed and hands
// the operations to the back end to draw. Two equal operations draw the same
// pixels (a picture's copy at the drawn size aside, which the renderer
// checks itself).

#include <array>
#include <memory>
#include <variant>
#include <vector>

#include "engine/draw/texture.h"
#include "engine/draw/types.h"

namespace qe {

class Image;
class Renderer;

// How a picture or texture is laid over what is under it: blended by its
// alpha, or its light added (halos, sparks).
enum class Blend { Normal, Add };

struct FillOp {
    Rect at;
    Color color;
    bool operator==(const FillOp&) const = default;
};

struct RoundedRectOp {
    Rect at;
    float radius;
    Color color;
    bool operator==(const RoundedRectOp&) const = default;
};

// An outline of `width` inside `at`, its corners rounded by `radius`.
struct StrokeOp {
    Rect at;
    float radius;
    float width;
    Color color;
    bool operator==(const StrokeOp&) const = default;
};

// Pictures are named, not held: a list is compared after its frame, when a
// picture may be gone, and what it showed is told by its texture's serial.
struct ImageOp {
    Image* image;
    Rect at;
    Color tint;
    Blend blend = Blend::Normal;
    // Drawn from a copy made at the drawn size (sharp, and quick to lay), or
    // from the picture at its own size, scaled as it is drawn (what keeps
    // changing size, such as sparks).
    bool copyAtSize = true;
    bool operator==(const ImageOp&) const = default;
};

// The corners keep their size (in canvas pixels), the edges and middle stretch.
struct NineSliceOp {
    Image* image;
    Rect at;
    std::array<int, 4> margins;  // left, top, right, bottom, in the picture's pixels
    Color tint;
    bool operator==(const NineSliceOp&) const = default;
};

// Text and glyphs: a texture rasterised at the output's scale.
struct TextureOp {
    TexturePtr texture;
    Rect at;
    Color tint;
    Blend blend = Blend::Normal;
    bool operator==(const TextureOp&) const = default;
};

// The keyboard focus around a control's rectangle.
struct FocusRingOp {
    Rect around;
    bool operator==(const FocusRingOp&) const = default;
};

using DrawOp =
    std::variant<FillOp, RoundedRectOp, StrokeOp, ImageOp, NineSliceOp, TextureOp, FocusRingOp>;

class DisplayList {
public:
    // `renderer` is the one the list is drawn on: text is rasterised for it.
    explicit DisplayList(Renderer& renderer) : renderer_(&renderer) {}

    Renderer& renderer() const { return *renderer_; }
    const std::vector<DrawOp>& ops() const { return ops_; }

    void add(DrawOp op) { ops_.push_back(std::move(op)); }
    void fill(Rect at, Color c) { add(FillOp{at, c}); }
    void roundedRect(Rect at, float radius, Color c) { add(RoundedRectOp{at, radius, c}); }
    void stroke(Rect at, float radius, float width, Color c) {
        add(StrokeOp{at, radius, width, c});
    }
    void image(Image* img, Rect at, Color tint, Blend blend = Blend::Normal) {
        add(ImageOp{img, at, tint, blend});
    }
    void nineSlice(Image* img, Rect at, std::array<int, 4> margins, Color tint) {
        add(NineSliceOp{img, at, margins, tint});
    }
    void texture(TexturePtr t, Rect at, Color tint, Blend blend = Blend::Normal) {
        add(TextureOp{std::move(t), at, tint, blend});
    }
    void focusRing(Rect around) { add(FocusRingOp{around}); }
    // The operations, handed over (the renderer keeps them until the next frame).
    std::vector<DrawOp> take() { return std::move(ops_); }

private:
    Renderer* renderer_;
    std::vector<DrawOp> ops_;
};

}  // namespace qe
