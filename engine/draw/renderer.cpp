/*
 * Draws display lists through an SDL renderer, doing again just the parts that differ from the
 * last frame. Each frame's operations are placed in output pixels and compared with the kept
 * previous list; the result is either a whole redraw or a few clipped rectangles, drawn into a
 * kept texture or straight into the output. What changed is recorded for present, which shows it,
 * so present follows the frame it belongs to. Refitting to the output or making a new target
 * texture marks the previous list invalid, which forces the next frame to be whole.
 */
#include "engine/draw/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/draw/image.h"

namespace qe {

namespace {
std::set<uint64_t>& liveEpochs() {
    static std::set<uint64_t> s;
    return s;
}
// Counts up from 1 without reuse, so the epoch of a destroyed renderer cannot match a later one,
// even one at the same address.
uint64_t nextEpoch() {
    static uint64_t e = 0;
    return ++e;
}
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return SDL_HasIntersection(&a, &b) == SDL_TRUE;
}
}  // namespace

// Takes over `r`, which the destructor destroys.
Renderer::Renderer(SDL_Renderer* r, Vec2 canvas, Keep keep)
    : r_(r), canvas_(canvas), keep_(keep), epoch_(nextEpoch()), backEnd_(r, epoch_) {
    liveEpochs().insert(epoch_);
    fitOutput();
}

Renderer::~Renderer() {
    // The last frame's operations hold textures of this renderer.
    last_ = {};
    backdrop_.reset();
    backEnd_.release();
    if (target_) SDL_DestroyTexture(target_);
    liveEpochs().erase(epoch_);
    // Destroying the renderer also frees its remaining textures, so its epoch is withdrawn first.
    // The surface goes last because the software renderer draws into its pixels.
    SDL_DestroyRenderer(r_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Renderer::alive(uint64_t epoch) {
    return liveEpochs().count(epoch) > 0;
}

// A software renderer's pixels survive from frame to frame, so they can be patched in place. Any
// other, or one whose info cannot be read, gets a texture to hold the picture.
Renderer::Keep Renderer::keepFor(SDL_Renderer* r) {
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return software ? Keep::InOutput : Keep::InTexture;
}

std::unique_ptr<Renderer> Renderer::offscreen(Vec2 canvas, float scale, Keep keep) {
    // SDL reads this hint when a texture is created, so it is set before any is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const int w = std::max(1, static_cast<int>(std::lround(canvas.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(canvas.y * scale)));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto out = std::make_unique<Renderer>(r, canvas, keep);
    out->surface_ = s;
    return out;
}

SDL_Rect Renderer::outputRect() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    return {0, 0, ow, oh};
}

// A 1280 x 720 canvas in a 1920 x 1200 output: the scale is min(1.5, 1.67) = 1.5, the canvas takes
// 1920 x 1080 and its origin is (0, 60).
void Renderer::fitOutput() {
    const SDL_Rect out = outputRect();
    float s = std::min(out.w / canvas_.x, out.h / canvas_.y);
    if (!(s > 0)) s = 1.f;
    // The canvas on whole pixels, in the middle.
    const int w = static_cast<int>(std::lround(canvas_.x * s));
    const int h = static_cast<int>(std::lround(canvas_.y * s));
    const Vec2 origin{static_cast<float>((out.w - w) / 2), static_cast<float>((out.h - h) / 2)};
    backEnd_.setMapping(origin, s);
    canvasPx_ = backEnd_.toPixels({0, 0, canvas_.x, canvas_.y});
    // The last frame was placed under the old mapping, so its rectangles no longer compare with
    // new ones.
    lastValid_ = false;
}

// Over the bars the result lies outside the canvas, and may be negative. With no window, `p` is
// taken as output pixels.
Vec2 Renderer::windowToCanvas(Vec2 p) const {
    // Window coordinates to output pixels (more of them on a high-density display).
    if (SDL_Window* w = SDL_RenderGetWindow(r_)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        const SDL_Rect out = outputRect();
        if (ww > 0 && wh > 0) p = {p.x * out.w / ww, p.y * out.h / wh};
    }
    const Vec2 o = backEnd_.origin();
    return {(p.x - o.x) / backEnd_.scale(), (p.y - o.y) / backEnd_.scale()};
}

// The surface stays the caller's. Null when there is none or SDL cannot make the texture.
TexturePtr Renderer::makeTexture(SDL_Surface* s) const {
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r_, s) : nullptr;
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(t, s->w, s->h, epoch_);
}

// When true, drawing goes to the texture until the caller sets the target back.
bool Renderer::useTarget() {
    if (keep_ != Keep::InTexture) return false;
    const SDL_Rect out = outputRect();
    if (!target_ || targetW_ != out.w || targetH_ != out.h) {
        if (target_) SDL_DestroyTexture(target_);
        target_ =
            SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out.w, out.h);
        // Shown one to one: nothing to filter.
        if (target_) SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
        targetW_ = out.w, targetH_ = out.h;
        lastValid_ = false;  // a new picture: drawn whole
    }
    return target_ && SDL_SetRenderTarget(r_, target_) == 0;
}

void Renderer::drawFrame(DisplayList list) {
    ++frames_;
    PlacedList now;
    now.ops = list.take();
    now.placed.reserve(now.ops.size());
    for (const DrawOp& op : now.ops) now.placed.push_back(backEnd_.place(op, frames_));
    provisional_ = std::any_of(now.placed.begin(), now.placed.end(),
                               [](const Placed& p) { return p.provisional; });

    // Comes before the comparison below, as a new texture clears lastValid_.
    const bool target = useTarget();
    // Without a picture kept between frames, a frame that changed is drawn whole.
    const bool kept = keep_ == Keep::InOutput || target;
    std::vector<SDL_Rect> rects;
    bool whole = !lastValid_ || !dirtyRects(last_, now, canvasPx_, rects);
    // An unchanged frame has no rectangles and draws nothing, even when no picture is kept.
    if (!kept && !rects.empty()) whole = true;
    changed_.clear();
    changedWhole_ = false;
    if (whole) {
        // Moved first, because drawWhole draws from last_.
        last_ = std::move(now);
        drawWhole();
    } else {
        for (const SDL_Rect& r : rects) {
            SDL_RenderSetClipRect(r_, &r);
            // Black first, as in a whole redraw, so translucent operations don't blend over the
            // old picture. Those touching the rectangle then follow in list order.
            backEnd_.fill(r, Color::rgba8(0, 0, 0));
            for (size_t i = 0; i < now.ops.size(); ++i)
                if (overlaps(now.placed[i].bounds, r)) backEnd_.draw(now.ops[i], now.placed[i]);
        }
        SDL_RenderSetClipRect(r_, nullptr);
        changed_ = std::move(rects);
        last_ = std::move(now);
    }
    lastValid_ = true;
    if (target) {
        SDL_SetRenderTarget(r_, nullptr);
        // Offscreen, the picture is what the tests read: the frame is shown there at once.
        if (surface_ && (changedWhole_ || !changed_.empty())) showTarget();
    }
}

void Renderer::drawWhole() {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    drawBackdrop();
    // The backdrop went in unclipped; from here the clip keeps operations off the bars.
    SDL_RenderSetClipRect(r_, &canvasPx_);
    for (size_t i = 0; i < last_.ops.size(); ++i) backEnd_.draw(last_.ops[i], last_.placed[i]);
    SDL_RenderSetClipRect(r_, nullptr);
    changed_ = {outputRect()};
    changedWhole_ = true;
}

void Renderer::drawBackdrop() {
    const SDL_Rect out = outputRect();
    if (!backdrop_ || canvasPx_.w <= 0 || canvasPx_.h <= 0 ||
        (canvasPx_.w >= out.w && canvasPx_.h >= out.h))
        return;  // no bars to fill
    // The canvas's copy of the picture, over the whole output keeping its
    // shape; the frame then covers the middle, so only the bars show it.
    const Image::Copy c = backdrop_->copyAt(r_, epoch_, frames_, canvasPx_.w, canvasPx_.h);
    if (!c.tex) return;
    // The larger ratio covers both sides: a 960 x 1080 canvas in a 1920 x 1080 output gives 2, so
    // the picture is 1920 x 2160, starting at y = -540.
    const float s = std::max(static_cast<float>(out.w) / static_cast<float>(canvasPx_.w),
                             static_cast<float>(out.h) / static_cast<float>(canvasPx_.h));
    const int w = static_cast<int>(std::ceil(canvasPx_.w * s));
    const int h = static_cast<int>(std::ceil(canvasPx_.h * s));
    const SDL_Rect d{(out.w - w) / 2, (out.h - h) / 2, w, h};
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(c.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.tex, 255);
    SDL_RenderCopy(r_, c.tex, nullptr, &d);
}

void Renderer::showTarget() {
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(target_, 255, 255, 255);
    SDL_SetTextureAlphaMod(target_, 255);
    SDL_RenderCopy(r_, target_, nullptr, nullptr);
    // Runs the queued copy now, so that an offscreen surface holds the frame when it is read.
    SDL_RenderFlush(r_);
}

void Renderer::present() {
    SDL_Window* window = SDL_RenderGetWindow(r_);
    if (!window || (!changedWhole_ && changed_.empty())) return;  // nothing new to show
    if (target_ && keep_ == Keep::InTexture) {
        // The whole picture in one copy: a GPU's output is not kept.
        showTarget();
        SDL_RenderPresent(r_);
        return;
    }
    if (changedWhole_ || keep_ == Keep::InTexture) {
        SDL_RenderPresent(r_);
        return;
    }
    // Queued drawing must reach the window's surface before its rectangles are sent to the screen.
    // If that update fails, the whole output is presented.
    SDL_RenderFlush(r_);
    if (SDL_UpdateWindowSurfaceRects(window, changed_.data(), static_cast<int>(changed_.size())) !=
        0)
        SDL_RenderPresent(r_);
}

}  // namespace qe
