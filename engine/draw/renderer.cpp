#include "engine/draw/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <set>
#include <system_error>
#include <vector>

#include "engine/draw/blend.h"
#include "engine/draw/image.h"

namespace qe {

namespace {
std::set<uint64_t>& liveEpochs() {
    static std::set<uint64_t> s;
    return s;
}
uint64_t nextEpoch() {
    static uint64_t e = 0;
    return ++e;
}
SDL_FRect toF(Rect r) {
    return {r.x, r.y, r.w, r.h};
}
}  // namespace

Renderer::Renderer(SDL_Renderer* r, Vec2 canvas) : r_(r), canvas_(canvas), epoch_(nextEpoch()) {
    liveEpochs().insert(epoch_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    // Only SDL's software renderer keeps the pixels of the last frame to draw
    // over; a GL one's are gone after each present.
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
    awaitAhead();
    liveEpochs().erase(epoch_);
    for (auto& [k, t] : circles_) SDL_DestroyTexture(t);
    halos_.reset();
    SDL_DestroyRenderer(r_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::readyAhead() {
    if (!software_ || ahead_.joinable()) return;
    SDL_Window* w = SDL_RenderGetWindow(r_);
    SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
    void* px = s && !SDL_MUSTLOCK(s) ? s->pixels : nullptr;
    const size_t bytes = px ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0;
    const size_t under = static_cast<size_t>(canvas_.x) * static_cast<size_t>(canvas_.y);
    try {
        ahead_ = std::thread([this, px, bytes, under] {
            // What the window shows before its first frame is not seen.
            if (px) std::memset(px, 0, bytes);
            underReady_.resize(under);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first frame writes them as it goes.
    }
}

void Renderer::awaitAhead() {
    if (ahead_.joinable()) ahead_.join();
}

bool Renderer::alive(uint64_t epoch) {
    return liveEpochs().count(epoch) > 0;
}

std::unique_ptr<Renderer> Renderer::offscreen(Vec2 canvas) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(canvas.x), static_cast<int>(canvas.y), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto out = std::make_unique<Renderer>(r, canvas);
    out->surface_ = s;
    return out;
}

namespace {
constexpr uint64_t kStale = ~uint64_t{0};  // no node's version
// Halos kept at once: plenty for a title, a bound for anything that keeps
// changing size under the glow.
constexpr size_t kMaxHalos = 64;
// Parts whose pixels are kept at once, and the largest kept (in pixels): a
// few counters' worth, a bounded amount of memory.
constexpr size_t kMaxPartUnders = 8;
constexpr float kMaxPartUnderPixels = 32768;
constexpr size_t kAtEnd = ~size_t{0};
uint32_t rgbOf(Color c) {
    return static_cast<uint32_t>(c.r8()) << 16 | static_cast<uint32_t>(c.g8()) << 8 | c.b8();
}
int roundPx(float v) {
    return static_cast<int>(std::lround(v));
}
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool whole(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}
}  // namespace

void Renderer::drawFrame(float glow, const std::function<void()>& paint) {
    awaitAhead();
    glow_ = std::isfinite(glow) ? std::clamp(glow, 0.f, 4.f) : 0.f;
    byHand_ = glow_ > 0.f ? pixelsByHand() : nullptr;
    // The glow is over (the title has gone): its halos and underlay are not
    // kept for the rest of the run.
    if (glow_ <= 0.f) halos_.reset();
    if (!byHand_) {
        std::vector<uint32_t>().swap(under_);
        std::vector<uint32_t>().swap(underReady_);
        underPieces_.clear();
    }
    auto pass = [&] {
        haloUses_.clear();
        paint();
        if (pass_ == Pass::Recording) painted_ = recorded_.size();
        drawHalos();
    };
    recorded_.clear();
    ++frames_;
    inFrame_ = true;
    pass_ = Pass::Recording;
    pass();
    pass_ = Pass::Direct;
    const Rect canvas{0, 0, canvas_.x, canvas_.y};
    std::vector<Rect> parts;
    // A renderer that keeps no pixels between frames draws each one whole,
    // but one that changed nothing not at all: the window keeps showing it.
    if (!software_ && shownValid_ && recorded_.size() == shown_.size() &&
        std::equal(recorded_.begin(), recorded_.end(), shown_.begin(),
                   [](const DrawnPiece& a, const DrawnPiece& b) { return a.sameAs(b); })) {
        changed_.clear();
        changedWhole_ = false;
        inFrame_ = false;
        return;
    }
    std::vector<bool> kept;
    bool partly =
        software_ && shownValid_ && damageBetween(shown_, recorded_, canvas, parts, &kept);
    // An underlay is taken from a frame drawn whole: once, for the frames after.
    if (planUnder() && partly) partly = false;
    if (partly) {
        // Under the glow, halos are added over everything: no part is kept.
        partPixels_ = glow_ <= 0.f && underUse_ == 0 ? pixelsByHand() : nullptr;
        ++partFrames_;
        std::vector<PartUnder> made;
        for (const Rect& p : parts) {
            part_ = p;
            pass_ = Pass::Part;
            SDL_Rect clip{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w),
                          static_cast<int>(p.h)};
            SDL_RenderSetClipRect(r_, &clip);
            if (!planPart(p, kept)) {
                rawFillRect(p, Color::rgba8(0, 0, 0));
                putUnder(p);
            }
            drawn_ = 0;
            pass();
            if (keepAt_ == kAtEnd) keepPart();
            if (!keptPx_.empty()) {
                PartUnder u{p, {}, std::move(keptPx_), partFrames_};
                for (size_t i : keepPieces_) u.pieces.push_back(recorded_[i]);
                made.push_back(std::move(u));
            }
            skipUpTo_ = keepAt_ = 0;
            keptPx_.clear();
        }
        SDL_RenderSetClipRect(r_, nullptr);
        partPixels_ = nullptr;
        // Kept once the frame is done: a piece drawn roughly this time (and
        // so drawn again next time) is not taken as drawn.
        for (PartUnder& u : made) {
            if (std::any_of(u.pieces.begin(), u.pieces.end(),
                            [](const DrawnPiece& d) { return d.owner == kStale; }))
                continue;
            auto old = std::find_if(partUnders_.begin(), partUnders_.end(),
                                    [&](const PartUnder& o) { return o.part == u.part; });
            if (old == partUnders_.end() && partUnders_.size() >= kMaxPartUnders)
                old = std::min_element(
                    partUnders_.begin(), partUnders_.end(),
                    [](const PartUnder& a, const PartUnder& b) { return a.used < b.used; });
            if (old == partUnders_.end())
                partUnders_.push_back(std::move(u));
            else
                *old = std::move(u);
        }
        pass_ = Pass::Direct;
        changed_ = std::move(parts);
        changedWhole_ = false;
    } else {
        clearWindow();
        putUnder(canvas);
        drawn_ = 0;
        pass();
        if (underTake_ > 0 && drawn_ == underTake_) takeUnder();  // all of it lies under
        changed_ = {canvas};
        changedWhole_ = true;
    }
    shown_.swap(recorded_);
    shownValid_ = true;
    inFrame_ = false;
    underUse_ = underTake_ = 0;
}

void Renderer::wantHalo(const Halos::Key& k, Vec2 made, Rect dst, Color tint,
                        const std::function<void(const SDL_FRect&)>& paint, Image* img) {
    if (!inFrame_ || glow_ <= 0.f || !(tint.a > 0.f) || !(dst.w > 0 && dst.h > 0)) return;
    if (!halos_) halos_ = std::make_unique<Halos>(r_);
    Halos::Halo* h = halos_->find(k);
    // Made while the frame is written down, before anything of it is drawn.
    if (!h && pass_ == Pass::Recording && halos_->size() < kMaxHalos) {
        if (!img) {
            h = &halos_->make(k, made, outputScale_, software_, paint);
        } else {
            // From the picture's own pixels, kept too for laying it by hand,
            // or from what was made of them as they were decoded.
            SDL_Surface* pixels = img->pixels();
            halos_->takeAhead(img, img->takeBeside());
            if (const Halos::Picture* p = halos_->keepPicture(img, pixels)) {
                h = &halos_->make(k, made, outputScale_, software_, paint, p, tint);
                if (!byHand_) halos_->forgetPicture(img);
            }
        }
    }
    if (h && h->lit) haloUses_.push_back({h, dst, tint.a, owner_});
}

void Renderer::haloOfFill(Rect r, Color c) {
    if (glow_ <= 0.f) return;
    wantHalo({1, nullptr, rgbOf(c), roundPx(r.w), roundPx(r.h)}, r.size(), r, c,
             [&](const SDL_FRect& at) {
                 SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
                 SDL_SetRenderDrawColor(r_, c.r8(), c.g8(), c.b8(), 255);
                 SDL_RenderFillRectF(r_, &at);
             });
}

void Renderer::haloOfTexture(SDL_Texture* t, Rect dst, Color tint) {
    if (glow_ <= 0.f) return;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return;
    // Made at the texture's own size: drawn at that size, it is copied one to one.
    const float os = std::max(outputScale_, 0.001f);
    wantHalo({4, t, rgbOf(tint), tw, th}, {tw / os, th / os}, dst, tint, [&](const SDL_FRect& at) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, tint.r8(), tint.g8(), tint.b8());
        SDL_SetTextureAlphaMod(t, 255);
        SDL_RenderCopyF(r_, t, nullptr, &at);
    });
}

void Renderer::haloOfImage(Image& img, const Halos::Key& k, Vec2 made, Rect dst, Color tint) {
    // A large picture (a backdrop) keeps no pixels, and has no halo.
    if (glow_ <= 0.f || int64_t{img.width()} * img.height() > Image::kKeepPixels) return;
    wantHalo(
        k, made, dst, tint, [&](const SDL_FRect&) {}, &img);
}

void Renderer::drawHalos() {
    // Strength 1 adds two fifths of the blurred light: a halo, without washing
    // bright areas out. More strength adds more, up to four.
    const float k = glow_ * 0.4f;
    const uint64_t owner = owner_;
    for (const HaloUse& u : haloUses_) {
        const Rect at = Halos::placed(*u.halo, u.dst);
        for (float left = k; left > 0.f; left -= 1.f) {
            DrawnPiece p;
            p.bounds = at, p.kind = 8, p.source = u.halo, p.dst = at, p.additive = true;
            p.tint = {1, 1, 1, u.alpha * std::min(left, 1.f)};
            // Added by hand, any cut of it has the pixels of the whole.
            const float w = at.w * outputScale_, h = at.h * outputScale_;
            p.scaled = !(byHand_ && !u.halo->px.empty()) &&
                       !(whole(w) && whole(h) && std::lround(w) == u.halo->pw &&
                         std::lround(h) == u.halo->ph);
            owner_ = u.owner;
            if (admit(p)) rawHalo(*u.halo, at, p.tint);
        }
    }
    owner_ = owner;
}

void Renderer::present() {
    SDL_Window* window = SDL_RenderGetWindow(r_);
    if (!window || (!changedWhole_ && changed_.empty())) return;  // nothing new to show
    if (changedWhole_ || !software_) {
        SDL_RenderPresent(r_);
        return;
    }
    // Canvas rectangles to window pixels, through the letterboxed viewport.
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(r_, &vp);
    SDL_RenderGetScale(r_, &sx, &sy);
    int ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(window, &ww, &wh);
    std::vector<SDL_Rect> rects;
    for (const Rect& c : changed_) {
        int l = std::max(0, static_cast<int>(std::floor((vp.x + c.x) * sx)) - 1);
        int t = std::max(0, static_cast<int>(std::floor((vp.y + c.y) * sy)) - 1);
        int r = std::min(ww, static_cast<int>(std::ceil((vp.x + c.x + c.w) * sx)) + 1);
        int b = std::min(wh, static_cast<int>(std::ceil((vp.y + c.y + c.h) * sy)) + 1);
        if (r > l && b > t) rects.push_back({l, t, r - l, b - t});
    }
    SDL_RenderFlush(r_);
    if (rects.empty() ||
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(r_);
}

bool Renderer::admit(DrawnPiece p) {
    switch (pass_) {
        case Pass::Recording: {
            // A margin for rounding to pixels, at any scale of the output.
            float m = 2.f / std::min(1.f, std::max(outputScale_, 0.25f));
            p.bounds = {p.bounds.x - m, p.bounds.y - m, p.bounds.w + 2 * m, p.bounds.h + 2 * m};
            p.owner = owner_;
            recorded_.push_back(p);
            return false;
        }
        case Pass::Part:
            ++drawn_;
            if (drawn_ <= underUse_ || !overlaps(p.bounds, part_)) return false;
            if (drawn_ <= skipUpTo_) return false;  // in the pixels put back
            if (drawn_ == keepAt_) keepPart();
            return true;
        default:
            if (inFrame_ && underTake_ > 0 && drawn_ == underTake_) takeUnder();
            ++drawn_;
            if (inFrame_ && drawn_ <= underUse_) return false;  // in the underlay
            // Drawn outside a frame: the pixels are no longer those written down.
            if (!inFrame_) shownValid_ = false;
            return true;
    }
}

bool Renderer::scaledCopy(SDL_Texture* t, const SDL_Rect* src, Rect dst) const {
    int tw = 0, th = 0;
    if (src)
        tw = src->w, th = src->h;
    else if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0)
        return true;
    float w = dst.w * outputScale_, h = dst.h * outputScale_;
    return !(whole(w) && whole(h) && std::lround(w) == tw && std::lround(h) == th);
}

void Renderer::rawHalo(Halos::Halo& h, Rect at, Color tint) {
    if (addByHand(h, at, tint.a8())) return;
    if (SDL_Texture* t = halos_ ? halos_->texture(h) : nullptr) rawTexture(t, at, tint, true);
}

SDL_Surface* Renderer::pixelsByHand() const {
    if (!software_) return nullptr;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(r_, &sx, &sy);
    if (sx != 1.f || sy != 1.f || outputScale_ != 1.f) return nullptr;
    SDL_Surface* s = surface_;
    if (!s) {
        SDL_Window* w = SDL_RenderGetWindow(r_);
        s = w ? SDL_GetWindowSurface(w) : nullptr;
    }
    if (!s || !s->pixels || s->format->BytesPerPixel != 4 || s->format->Rmask != 0xFF0000u ||
        s->format->Gmask != 0xFF00u || s->format->Bmask != 0xFFu || SDL_MUSTLOCK(s))
        return nullptr;
    return s;
}

bool Renderer::planUnder() {
    underUse_ = underTake_ = 0;
    if (!byHand_) return false;
    const size_t k = underPieces_.size();
    if (k > 0 && k <= recorded_.size() &&
        std::equal(underPieces_.begin(), underPieces_.end(), recorded_.begin(),
                   [](const DrawnPiece& a, const DrawnPiece& b) { return a.sameAs(b); })) {
        underUse_ = k;
        return false;
    }
    underPieces_.clear();
    if (!shownValid_) {
        // Drawn whole with no frame before it to learn from (the first under
        // the glow): what it paints is taken as it stands, under whatever
        // comes over it later, instead of drawing a later frame whole for it.
        if (under_.empty()) underTake_ = painted_;
        return false;
    }
    // What the last frame began with, as it was: it will likely stay.
    size_t m = 0;
    while (m < recorded_.size() && m < shown_.size() && recorded_[m].sameAs(shown_[m])) ++m;
    if (m < recorded_.size()) underTake_ = m;
    return underTake_ > 0;
}

void Renderer::takeUnder() {
    underTake_ = 0;
    const int w = static_cast<int>(canvas_.x), h = static_cast<int>(canvas_.y);
    SDL_Rect vp;
    SDL_RenderGetViewport(r_, &vp);
    if (!byHand_ || vp.x < 0 || vp.y < 0 || vp.x + w > byHand_->w || vp.y + h > byHand_->h) return;
    SDL_RenderFlush(r_);
    if (under_.empty()) under_.swap(underReady_);
    under_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const int stride = byHand_->pitch / 4;
    const auto* from = static_cast<const uint32_t*>(byHand_->pixels);
    for (int y = 0; y < h; ++y)
        std::memcpy(under_.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    from + static_cast<std::ptrdiff_t>(y + vp.y) * stride + vp.x,
                    static_cast<size_t>(w) * 4);
    underPieces_.assign(recorded_.begin(), recorded_.begin() + static_cast<std::ptrdiff_t>(drawn_));
}

void Renderer::putUnder(Rect area) {
    if (underUse_ == 0 || under_.empty()) return;
    const int w = static_cast<int>(canvas_.x);
    const SDL_Rect c =
        writable(static_cast<int>(area.x), static_cast<int>(area.y),
                 static_cast<int>(area.x + area.w), static_cast<int>(area.y + area.h));
    if (c.w <= 0 || c.h <= 0) return;
    SDL_RenderFlush(r_);
    SDL_Rect vp;
    SDL_RenderGetViewport(r_, &vp);
    const int stride = byHand_->pitch / 4;
    auto* to = static_cast<uint32_t*>(byHand_->pixels);
    for (int y = c.y; y < c.y + c.h; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y + vp.y) * stride + c.x + vp.x,
                    under_.data() + static_cast<std::ptrdiff_t>(y) * w + c.x,
                    static_cast<size_t>(c.w) * 4);
}

bool Renderer::planPart(Rect part, const std::vector<bool>& kept) {
    if (!partPixels_ || part.w * part.h > kMaxPartUnderPixels) return false;
    SDL_Rect vp;
    SDL_RenderGetViewport(r_, &vp);
    if (part.x + vp.x < 0 || part.y + vp.y < 0 || part.x + vp.x + part.w > partPixels_->w ||
        part.y + vp.y + part.h > partPixels_->h)
        return false;
    std::vector<size_t> over;  // this frame's pieces over the part, in drawing order
    for (size_t i = 0; i < recorded_.size(); ++i)
        if (overlaps(recorded_[i].bounds, part)) over.push_back(i);
    for (PartUnder& u : partUnders_) {
        if (!(u.part == part) || u.pieces.empty() || u.pieces.size() > over.size()) continue;
        bool same = true;
        for (size_t j = 0; j < u.pieces.size() && same; ++j)
            same = recorded_[over[j]].sameAs(u.pieces[j]);
        if (!same) continue;
        copyPart(part, u.px.data(), true);
        u.used = partFrames_;
        skipUpTo_ = over[u.pieces.size() - 1] + 1;
        return true;
    }
    // Not kept yet: the pixels under the first piece that changed are kept
    // this time, for the next.
    size_t k = 0;
    while (k < over.size() && kept[over[k]]) ++k;
    if (k == 0) return false;
    keepPieces_.assign(over.begin(), over.begin() + static_cast<std::ptrdiff_t>(k));
    keepAt_ = k < over.size() ? over[k] + 1 : kAtEnd;
    return false;
}

void Renderer::keepPart() {
    keepAt_ = 0;
    keptPx_.resize(static_cast<size_t>(part_.w) * static_cast<size_t>(part_.h));
    copyPart(part_, keptPx_.data(), false);
}

void Renderer::copyPart(Rect part, uint32_t* px, bool toCanvas) {
    SDL_RenderFlush(r_);  // what was drawn before is in the pixels
    SDL_Rect vp;
    SDL_RenderGetViewport(r_, &vp);
    const int x0 = static_cast<int>(part.x) + vp.x, y0 = static_cast<int>(part.y) + vp.y;
    const int w = static_cast<int>(part.w), h = static_cast<int>(part.h);
    const int stride = partPixels_->pitch / 4;
    auto* canvasPx = static_cast<uint32_t*>(partPixels_->pixels);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = canvasPx + static_cast<std::ptrdiff_t>(y0 + y) * stride + x0;
        uint32_t* kept = px + static_cast<std::ptrdiff_t>(y) * w;
        if (toCanvas)
            std::memcpy(row, kept, static_cast<size_t>(w) * 4);
        else
            std::memcpy(kept, row, static_cast<size_t>(w) * 4);
    }
}

// The pixels of [x0, x1) x [y0, y1) (output pixels, from the canvas's corner)
// that may be written in this pass: inside the canvas, the window and the
// part being drawn again. The pixels are those of `on`, or this frame's byHand_.
SDL_Rect Renderer::writable(int x0, int y0, int x1, int y1, const SDL_Surface* on) const {
    if (!on) on = byHand_;
    SDL_Rect vp;
    SDL_RenderGetViewport(r_, &vp);
    int l = std::max({x0 + vp.x, vp.x, 0}), t = std::max({y0 + vp.y, vp.y, 0});
    int r = std::min({x1 + vp.x, vp.x + vp.w, on->w});
    int b = std::min({y1 + vp.y, vp.y + vp.h, on->h});
    if (pass_ == Pass::Part) {
        l = std::max(l, vp.x + static_cast<int>(part_.x));
        t = std::max(t, vp.y + static_cast<int>(part_.y));
        r = std::min(r, vp.x + static_cast<int>(part_.x + part_.w));
        b = std::min(b, vp.y + static_cast<int>(part_.y + part_.h));
    }
    return {l - vp.x, t - vp.y, std::max(0, r - l), std::max(0, b - t)};
}

uint32_t* Renderer::pixelsUnder(int x, int y, int& stride, SDL_Surface* on) {
    if (!on) on = byHand_;
    SDL_RenderFlush(r_);  // what was drawn before lies under it
    SDL_Rect vp;
    SDL_RenderGetViewport(r_, &vp);
    stride = on->pitch / 4;
    return static_cast<uint32_t*>(on->pixels) + static_cast<std::ptrdiff_t>(y + vp.y) * stride + x +
           vp.x;
}

bool Renderer::layByHand(const Image& img, int x0, int y0, int w, int h, Color tint) {
    if (!byHand_ || !halos_ || tint.r8() != 255 || tint.g8() != 255 || tint.b8() != 255)
        return false;
    const Halos::Picture* p = halos_->picture(&img);
    if (!p || p->w != img.width() || p->h != img.height() || w <= 0 || h <= 0) return false;
    const SDL_Rect c = writable(x0, y0, x0 + w, y0 + h);
    if (c.w <= 0 || c.h <= 0) return true;
    int stride = 0;
    uint32_t* to = pixelsUnder(c.x, c.y, stride);
    if (w == p->w && h == p->h)
        blendOver(to, stride,
                  p->px.data() + static_cast<std::ptrdiff_t>(c.y - y0) * p->w + (c.x - x0), p->w,
                  c.w, c.h, tint.a8());
    else
        blendScaled(to, stride, w, h, c.x - x0, c.y - y0, c.w, c.h, p->px.data(), p->w, p->h,
                    tint.a8());
    return true;
}

bool Renderer::addByHand(const Halos::Halo& h, Rect at, uint8_t alpha) {
    if (!byHand_ || h.px.empty()) return false;
    auto at0 = [](float v) { return static_cast<int>(std::lround(v)); };
    const int x0 = at0(at.x), y0 = at0(at.y), x1 = at0(at.x + at.w), y1 = at0(at.y + at.h);
    if (x1 <= x0 || y1 <= y0) return true;
    // Each pixel's sum depends only on where it is: a cut changes none.
    const SDL_Rect c = writable(x0, y0, x1, y1);
    if (c.w <= 0 || c.h <= 0) return true;
    const int l = c.x, t = c.y, r = c.x + c.w, b = c.y + c.h;
    int stride = 0;
    uint32_t* to = pixelsUnder(l, t, stride);
    if (x1 - x0 == h.pw && y1 - y0 == h.ph) {
        addLight(to, stride, h.px.data() + static_cast<std::ptrdiff_t>(t - y0) * h.pw + (l - x0),
                 h.pw, r - l, b - t, alpha);
        return true;
    }
    // Drawn larger or smaller (a picture growing): each pixel takes the
    // nearest of the halo's.
    std::vector<int> cols(static_cast<size_t>(r - l));
    for (int x = l; x < r; ++x)
        cols[static_cast<size_t>(x - l)] = std::min(
            h.pw - 1, static_cast<int>((int64_t{x - x0} * 2 + 1) * h.pw / (2 * (x1 - x0))));
    std::vector<uint32_t> row(cols.size());
    for (int y = t; y < b; ++y) {
        const int sy = std::min(
            h.ph - 1, static_cast<int>((int64_t{y - y0} * 2 + 1) * h.ph / (2 * (y1 - y0))));
        const uint32_t* from = h.px.data() + static_cast<std::ptrdiff_t>(sy) * h.pw;
        for (size_t i = 0; i < cols.size(); ++i) row[i] = from[cols[i]];
        addLight(to + static_cast<std::ptrdiff_t>(y - t) * stride, stride, row.data(),
                 static_cast<int>(row.size()), r - l, 1, alpha);
    }
    return true;
}

void Renderer::clearWindow() {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    int lw = 0, lh = 0, ow = 0, oh = 0;
    SDL_RenderGetLogicalSize(r_, &lw, &lh);
    if (!backdrop_ || !SDL_RenderGetWindow(r_) || lw <= 0 || lh <= 0 ||
        SDL_GetRendererOutputSize(r_, &ow, &oh) != 0)
        return;
    // The canvas at the size it is drawn: the same copy of the picture serves.
    int pw = static_cast<int>(std::lround(lw * outputScale_));
    int ph = static_cast<int>(std::lround(lh * outputScale_));
    if (pw >= ow && ph >= oh) return;  // no bars to fill
    Image::Prepared p = backdrop_->prepared(r_, epoch_, pw, ph, 0xFFFFFFFFu);
    if (!p.tex) return;
    // Over the whole window, keeping the picture's shape; the frame then
    // covers the middle, so only the bars show it.
    SDL_RenderSetLogicalSize(r_, 0, 0);
    float s = std::max(static_cast<float>(ow) / static_cast<float>(pw),
                       static_cast<float>(oh) / static_cast<float>(ph));
    SDL_FRect d{(static_cast<float>(ow) - pw * s) / 2.f, (static_cast<float>(oh) - ph * s) / 2.f,
                pw * s, ph * s};
    SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(p.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(p.tex, 255);
    SDL_RenderCopyF(r_, p.tex, nullptr, &d);
    SDL_RenderSetLogicalSize(r_, lw, lh);
}

void Renderer::fillRect(Rect r, Color c) {
    haloOfFill(r, c);
    DrawnPiece p;
    p.bounds = r, p.kind = 1, p.dst = r, p.tint = c;
    if (admit(p)) rawFillRect(r, c);
}

void Renderer::rawFillRect(Rect r, Color c) {
    if (c.a8() != 255 && fillByHand(r, c)) return;
    // An opaque fill needs no blending, which the software renderer does per pixel.
    SDL_SetRenderDrawBlendMode(r_, c.a8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r8(), c.g8(), c.b8(), c.a8());
    SDL_FRect f = toF(r);
    SDL_RenderFillRectF(r_, &f);
}

bool Renderer::fillByHand(Rect r, Color c) {
    // A clear fill, one under a pixel wide (which SDL widens to one) and one
    // at no place a pixel can be counted in are left to SDL.
    constexpr float kFar = 1e7f;
    if (c.a8() == 0 || !(r.w >= 1.f && r.h >= 1.f && r.w < kFar && r.h < kFar) ||
        !(std::fabs(r.x) < kFar && std::fabs(r.y) < kFar))
        return false;
    SDL_Surface* s = pixelsByHand();
    if (!s) return false;
    // Where the software renderer puts it: each number cut to a whole pixel.
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const SDL_Rect at = writable(x0, y0, x0 + static_cast<int>(r.w), y0 + static_cast<int>(r.h), s);
    if (at.w <= 0 || at.h <= 0) return true;
    int stride = 0;
    uint32_t* to = pixelsUnder(at.x, at.y, stride, s);
    const uint32_t color =
        uint32_t{c.a8()} << 24 | uint32_t{c.r8()} << 16 | uint32_t{c.g8()} << 8 | c.b8();
    fillBlended(to, stride, at.w, at.h, color, s->format->Amask != 0);
    return true;
}

SDL_Texture* Renderer::circle(int radius) {
    if (auto it = circles_.find(radius); it != circles_.end()) return it->second;
    int d = radius * 2;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
            float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
            px[y * (s->pitch / 4) + x] = (static_cast<uint32_t>(cover * 255) << 24) | 0xFFFFFF;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    circles_[radius] = t;
    return t;
}

void Renderer::fillRoundedRect(Rect r, float radius, Color c) {
    haloOfFill(r, c);  // blurred, its corners do not show
    DrawnPiece p;
    p.bounds = r, p.kind = 2, p.dst = r, p.tint = c, p.a = radius;
    float rad = std::min({radius, r.w / 2, r.h / 2});
    p.scaled = !whole(rad * outputScale_);
    if (admit(p)) rawRoundedRect(r, radius, c);
}

void Renderer::rawRoundedRect(Rect r, float radius, Color c) {
    float rad = std::min({radius, r.w / 2, r.h / 2});
    int ir = static_cast<int>(std::lround(rad * outputScale_));
    if (ir < 1) return rawFillRect(r, c);
    SDL_Texture* t = circle(ir);
    if (!t) return rawFillRect(r, c);
    SDL_SetTextureColorMod(t, c.r8(), c.g8(), c.b8());
    SDL_SetTextureAlphaMod(t, c.a8());
    // Corners from the quarter circles, then three bands between them.
    SDL_Rect q[4] = {{0, 0, ir, ir}, {ir, 0, ir, ir}, {0, ir, ir, ir}, {ir, ir, ir, ir}};
    SDL_FRect d[4] = {{r.x, r.y, rad, rad},
                      {r.x + r.w - rad, r.y, rad, rad},
                      {r.x, r.y + r.h - rad, rad, rad},
                      {r.x + r.w - rad, r.y + r.h - rad, rad, rad}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopyF(r_, t, &q[i], &d[i]);
    rawFillRect({r.x + rad, r.y, r.w - 2 * rad, r.h}, c);
    rawFillRect({r.x, r.y + rad, rad, r.h - 2 * rad}, c);
    rawFillRect({r.x + r.w - rad, r.y + rad, rad, r.h - 2 * rad}, c);
}

void Renderer::strokeRoundedRect(Rect r, float radius, float width, Color c) {
    DrawnPiece p;
    // The arcs are dots scaled from a circle.
    p.bounds = {r.x - width, r.y - width, r.w + 2 * width, r.h + 2 * width};
    p.kind = 3, p.dst = r, p.tint = c, p.a = radius, p.b = width, p.scaled = true;
    if (admit(p)) rawStroke(r, radius, width, c);
}

void Renderer::rawStroke(Rect r, float radius, float width, Color c) {
    // Ring as four straight bands plus corner arcs drawn from two circles.
    float rad = std::max(radius, width);
    rawFillRect({r.x + rad, r.y, r.w - 2 * rad, width}, c);
    rawFillRect({r.x + rad, r.y + r.h - width, r.w - 2 * rad, width}, c);
    rawFillRect({r.x, r.y + rad, width, r.h - 2 * rad}, c);
    rawFillRect({r.x + r.w - width, r.y + rad, width, r.h - 2 * rad}, c);
    int ir = std::max(1, static_cast<int>(std::lround(rad * outputScale_)));
    SDL_Texture* t = circle(ir);
    if (!t) return;
    int inner = static_cast<int>(std::lround((rad - width) * outputScale_));
    // Draw arcs pixel-exact enough by sampling the circle and masking the inside.
    SDL_SetTextureColorMod(t, c.r8(), c.g8(), c.b8());
    SDL_SetTextureAlphaMod(t, c.a8());
    std::vector<SDL_FPoint> pts;
    int steps = std::max(8, ir * 2);
    float rw = rad - width / 2;
    Vec2 centres[4] = {{r.x + rad, r.y + rad},
                       {r.x + r.w - rad, r.y + rad},
                       {r.x + rad, r.y + r.h - rad},
                       {r.x + r.w - rad, r.y + r.h - rad}};
    float starts[4] = {static_cast<float>(M_PI), static_cast<float>(1.5 * M_PI),
                       static_cast<float>(0.5 * M_PI), 0.f};
    (void)inner;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= steps; ++i) {
            float a = starts[k] + static_cast<float>(0.5 * M_PI) * i / steps;
            Vec2 p{centres[k].x + std::cos(a) * rw, centres[k].y + std::sin(a) * rw};
            SDL_FRect dot{p.x - width / 2, p.y - width / 2, width, width};
            SDL_RenderCopyF(r_, t, nullptr, &dot);
        }
}

void Renderer::drawTexture(SDL_Texture* t, Rect dst, Color tint, bool additive) {
    if (!t) return;
    if (!additive) haloOfTexture(t, dst, tint);  // what adds light is light already
    DrawnPiece p;
    p.bounds = dst, p.kind = 4, p.source = t, p.dst = dst, p.tint = tint, p.additive = additive;
    p.scaled = scaledCopy(t, nullptr, dst);
    if (admit(p)) rawTexture(t, dst, tint, additive);
}

void Renderer::drawKeptTexture(SDL_Texture* t, const uint32_t* px, Rect ink, Rect dst, Color tint) {
    if (!t) return;
    haloOfTexture(t, dst, tint);
    DrawnPiece p;
    p.bounds = dst, p.kind = 4, p.source = t, p.dst = dst, p.tint = tint;
    p.scaled = scaledCopy(t, nullptr, dst);
    if (admit(p) && !blendByHand(t, px, ink, dst, tint)) rawTexture(t, dst, tint, false);
}

bool Renderer::blendByHand(SDL_Texture* t, const uint32_t* px, Rect ink, Rect dst, Color tint) {
    // Untinted, SDL blends with a quicker blitter of its own, which rounds
    // otherwise: that one is left to it.
    const uint32_t mr = tint.r8(), mg = tint.g8(), mb = tint.b8(), ma = tint.a8();
    const bool modColor = (mr & mg & mb) != 255, modAlpha = ma != 255;
    if (!px || !(modColor || modAlpha)) return false;
    SDL_Surface* s = pixelsByHand();
    int tw = 0, th = 0;
    if (!s || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return false;
    // Where the software renderer puts it: each number cut to a whole pixel.
    const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
    if (static_cast<int>(dst.w) != tw || static_cast<int>(dst.h) != th) return false;
    // Nothing shows outside the ink: there the canvas stays as it is.
    const int ix = static_cast<int>(ink.x), iy = static_cast<int>(ink.y);
    const SDL_Rect c = writable(x0 + std::max(0, ix), y0 + std::max(0, iy),
                                x0 + std::min(tw, ix + static_cast<int>(ink.w)),
                                y0 + std::min(th, iy + static_cast<int>(ink.h)), s);
    if (c.w <= 0 || c.h <= 0) return true;
    SDL_RenderFlush(r_);  // what was drawn before lies under it
    SDL_Rect vp;
    SDL_RenderGetViewport(r_, &vp);
    const bool dstAlpha = s->format->Amask != 0;
    const int stride = s->pitch / 4;
    for (int y = c.y; y < c.y + c.h; ++y) {
        const uint32_t* from = px + static_cast<std::ptrdiff_t>(y - y0) * tw + (c.x - x0);
        uint32_t* to = static_cast<uint32_t*>(s->pixels) +
                       static_cast<std::ptrdiff_t>(y + vp.y) * stride + c.x + vp.x;
        blendTinted(to, from, c.w, ma << 24 | mr << 16 | mg << 8 | mb, dstAlpha);
    }
    return true;
}

void Renderer::rawTexture(SDL_Texture* t, Rect dst, Color tint, bool additive) {
    if (!t) return;
    SDL_SetTextureBlendMode(t, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(t, tint.a8());
    SDL_FRect f = toF(dst);
    SDL_RenderCopyF(r_, t, nullptr, &f);
}

void Renderer::copyTexture(SDL_Texture* t, Rect dst, Color tint) {
    if (!t) return;
    haloOfTexture(t, dst, tint);
    DrawnPiece p;
    p.bounds = dst, p.kind = 5, p.source = t, p.dst = dst, p.tint = tint;
    p.scaled = scaledCopy(t, nullptr, dst);
    if (admit(p)) rawCopy(t, dst, tint);
}

void Renderer::rawCopy(SDL_Texture* t, Rect dst, Color tint) {
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(t, 255);
    SDL_FRect f = toF(dst);
    SDL_RenderCopyF(r_, t, nullptr, &f);
}

void Renderer::drawImage(Image& img, Rect dst, Color tint) {
    // On whole output pixels, so that a picture shrunk to this size is copied
    // one to one: any last rescaling would blur it and fringe its edges.
    float os = std::max(outputScale_, 0.001f);
    int px = static_cast<int>(std::lround(dst.x * os));
    int py = static_cast<int>(std::lround(dst.y * os));
    int pw = static_cast<int>(std::lround((dst.x + dst.w) * os)) - px;
    int ph = static_cast<int>(std::lround((dst.y + dst.h) * os)) - py;
    Rect snapped{px / os, py / os, pw / os, ph / os};
    // Made at the picture's own size, whatever size it first shows at.
    haloOfImage(img, {6, &img, rgbOf(tint), 0, 0}, {img.width() / os, img.height() / os}, snapped,
                tint);
    DrawnPiece piece;
    piece.bounds = snapped, piece.kind = 6, piece.source = &img, piece.dst = snapped;
    piece.tint = tint;
    // Drawn from a copy made at this size, or scaled from the picture.
    piece.scaled = pw != img.width() || ph != img.height();
    uint32_t key = static_cast<uint32_t>(tint.r8()) << 24 | static_cast<uint32_t>(tint.g8()) << 16 |
                   static_cast<uint32_t>(tint.b8()) << 8 | tint.a8();
    if (pass_ == Pass::Recording) img.noteShown(frames_, pw, ph, key);
    if (!admit(piece) || layByHand(img, px, py, pw, ph, tint)) return;
    Image::Prepared p = img.prepared(r_, epoch_, pw, ph, key);
    // A first, rougher look: the next frame draws it again, from its own copy.
    if (p.provisional && inFrame_ && drawn_ > 0 && drawn_ <= recorded_.size())
        recorded_[drawn_ - 1].owner = kStale;
    Color t = p.tinted ? Color::white() : tint;
    if (img.opaque() && tint.a8() == 255)
        rawCopy(p.tex, snapped, t);
    else
        rawTexture(p.tex, snapped, t, false);
}

void Renderer::drawImageNine(Image& img, Rect dst, const int m[4], Color tint) {
    // Its halo as if stretched whole: blurred, the difference does not show.
    haloOfImage(img, {7, &img, rgbOf(tint), roundPx(dst.w), roundPx(dst.h)}, dst.size(), dst, tint);
    DrawnPiece piece;
    piece.bounds = dst, piece.kind = 7, piece.source = &img, piece.dst = dst, piece.tint = tint;
    piece.a = static_cast<float>(m[0]), piece.b = static_cast<float>(m[1]);
    piece.c = static_cast<float>(m[2]), piece.d = static_cast<float>(m[3]);
    piece.scaled = true;
    if (pass_ == Pass::Recording) img.noteShownWhole(frames_);
    if (!admit(piece)) return;
    SDL_Texture* t = img.texture(r_, epoch_);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(t, tint.a8());
    int w = img.width(), h = img.height();
    int sx[4] = {0, m[0], w - m[2], w};
    int sy[4] = {0, m[1], h - m[3], h};
    float l = std::min<float>(m[0], dst.w / 2), rr = std::min<float>(m[2], dst.w / 2);
    float tp = std::min<float>(m[1], dst.h / 2), bt = std::min<float>(m[3], dst.h / 2);
    float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - rr, dst.x + dst.w};
    float dy[4] = {dst.y, dst.y + tp, dst.y + dst.h - bt, dst.y + dst.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopyF(r_, t, &s, &d);
        }
}

void Renderer::drawFocusRing(Rect r) {
    // A bright band between two dark edges, just outside the control: it
    // reads against the felt, a pale card face and a gold rim alike.
    const Color edge = Color::rgba8(18, 14, 6, 210);
    strokeRoundedRect({r.x - 9, r.y - 9, r.w + 18, r.h + 18}, 15, 2.5f, edge);
    strokeRoundedRect({r.x - 7, r.y - 7, r.w + 14, r.h + 14}, 13, 5.5f,
                      Color::rgba8(255, 222, 104, 250));
    strokeRoundedRect({r.x - 2, r.y - 2, r.w + 4, r.h + 4}, 8, 1.5f, edge);
}

}  // namespace qe
