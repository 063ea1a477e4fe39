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
constexpr size_t kMaxShrunk = 3;
}  // namespace

Image::~Image() {
    dropShrunk();
    if (tex_ && Renderer::alive(texEpoch_)) SDL_DestroyTexture(tex_);
    if (pixels_) SDL_FreeSurface(pixels_);
}

void Image::dropShrunk() {
    for (auto& s : shrunk_)
        if (Renderer::alive(texEpoch_)) SDL_DestroyTexture(s.tex);
    shrunk_.clear();
}

SDL_Texture* Image::texture(SDL_Renderer* r, uint64_t epoch) {
    if (tex_ && texEpoch_ == epoch) return tex_;
    dropShrunk();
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

SDL_Texture* Image::textureAt(SDL_Renderer* r, uint64_t epoch, int w, int h) {
    SDL_Texture* full = texture(r, epoch);
    if (!full || !pixels_ || w <= 0 || h <= 0 || w >= w_ || h >= h_) return full;
    for (size_t i = 0; i < shrunk_.size(); ++i)
        if (shrunk_[i].w == w && shrunk_[i].h == h) {
            std::rotate(shrunk_.begin() + static_cast<long>(i),
                        shrunk_.begin() + static_cast<long>(i) + 1, shrunk_.end());
            return shrunk_.back().tex;
        }
    bool again = askedW_ == w && askedH_ == h;
    askedW_ = w, askedH_ = h;
    if (!again) return full;
    SDL_Surface* small = shrinkPicture(pixels_, w, h);
    if (!small) return full;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, small);
    SDL_FreeSurface(small);
    if (!t) return full;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (shrunk_.size() >= kMaxShrunk) {
        SDL_DestroyTexture(shrunk_.front().tex);
        shrunk_.erase(shrunk_.begin());
    }
    shrunk_.push_back({w, h, t});
    return t;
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
