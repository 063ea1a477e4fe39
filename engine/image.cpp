#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "engine/renderer.h"
#include "engine/resample.h"

namespace qe {

Image::Image(SDL_Surface* pixels, std::string path) : pixels_(pixels), path_(std::move(path)) {
    if (pixels_) w_ = pixels_->w, h_ = pixels_->h;
}

namespace {
// Pictures up to this many pixels keep their pixels for shrunk copies: cards and
// interface pieces, not full-screen photographs.
constexpr int kKeepPixels = 600 * 600;
constexpr size_t kMaxVariants = 8;
constexpr uint32_t kNoTint = 0xFFFFFFFF;
}  // namespace

Image::~Image() {
    dropVariants();
    if (tex_ && Renderer::alive(texEpoch_)) SDL_DestroyTexture(tex_);
    if (pixels_) SDL_FreeSurface(pixels_);
}

void Image::dropVariants() {
    for (auto& v : variants_)
        if (Renderer::alive(texEpoch_)) SDL_DestroyTexture(v.tex);
    variants_.clear();
    asked_ = {0, 0, 0, nullptr};
}

SDL_Texture* Image::texture(SDL_Renderer* r, uint64_t epoch) {
    if (tex_ && texEpoch_ == epoch) return tex_;
    dropVariants();
    if (tex_ && Renderer::alive(texEpoch_)) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    if (!pixels_) pixels_ = IMG_Load(path_.c_str());  // drawn by another renderer before
    if (!pixels_) return nullptr;
    tex_ = SDL_CreateTextureFromSurface(r, pixels_);
    if (tex_) {
        SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
        texEpoch_ = epoch;
        if (w_ * h_ > kKeepPixels) {
            SDL_FreeSurface(pixels_);
            pixels_ = nullptr;
        }
    }
    return tex_;
}

SDL_Texture* Image::makeVariant(SDL_Renderer* r, int w, int h, uint32_t tint) const {
    SDL_Surface* src = pixels_ ? pixels_ : IMG_Load(path_.c_str());
    if (!src) return nullptr;
    SDL_Surface* px = w == w_ && h == h_
                          ? SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0)
                          : shrinkPicture(src, w, h);
    if (src != pixels_) SDL_FreeSurface(src);
    if (!px) return nullptr;
    if (tint != kNoTint) {
        const uint32_t tr = tint >> 24, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF,
                       ta = tint & 0xFF;
        for (int y = 0; y < px->h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px->pixels) + y * px->pitch);
            for (int x = 0; x < px->w; ++x) {
                uint32_t v = row[x];
                // The same arithmetic as the renderer's own tinting.
                uint32_t a = (v >> 24) * ta / 255, cr = ((v >> 16) & 0xFF) * tr / 255;
                uint32_t cg = ((v >> 8) & 0xFF) * tg / 255, cb = (v & 0xFF) * tb / 255;
                row[x] = a << 24 | cr << 16 | cg << 8 | cb;
            }
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, px);
    SDL_FreeSurface(px);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

Image::Prepared Image::prepared(SDL_Renderer* r, uint64_t epoch, int w, int h, uint32_t tint) {
    SDL_Texture* full = texture(r, epoch);
    bool inside = full && w > 0 && h > 0 && w <= w_ && h <= h_;
    bool shrinks = inside && (w < w_ || h < h_);
    // A large picture keeps no pixels; for a shrunk copy it is read again once.
    bool canMake = pixels_ || (shrinks && !path_.empty());
    if (!inside || !canMake || (!shrinks && tint == kNoTint)) return {full, false};
    auto find = [&](uint32_t t) -> Variant* {
        for (size_t i = 0; i < variants_.size(); ++i)
            if (variants_[i].w == w && variants_[i].h == h && variants_[i].tint == t) {
                std::rotate(variants_.begin() + static_cast<long>(i),
                            variants_.begin() + static_cast<long>(i) + 1, variants_.end());
                return &variants_.back();
            }
        return nullptr;
    };
    if (Variant* v = find(tint)) return {v->tex, tint != kNoTint};
    bool again = asked_.w == w && asked_.h == h && asked_.tint == tint;
    asked_ = {w, h, tint, nullptr};
    if (!again) {
        if (Variant* v = find(kNoTint)) return {v->tex, false};
        return {full, false};
    }
    SDL_Texture* t = makeVariant(r, w, h, tint);
    if (!t) return {full, false};
    if (variants_.size() >= kMaxVariants) {
        SDL_DestroyTexture(variants_.front().tex);
        variants_.erase(variants_.begin());
    }
    variants_.push_back({w, h, tint, t});
    return {t, tint != kNoTint};
}

std::filesystem::path ImageCache::resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_absolute() || root_.empty()) return p;
    return root_ / p;
}

ImagePtr ImageCache::load(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    std::string full = resolve(path).string();
    SDL_Surface* s = IMG_Load(full.c_str());
    if (!s) {
        failed_.insert(path);
        std::fprintf(stderr, "quorrin: cannot load picture %s: %s\n", full.c_str(), IMG_GetError());
        return nullptr;
    }
    auto img = std::make_shared<Image>(s, full);
    cache_[path] = img;
    return img;
}

}  // namespace qe
