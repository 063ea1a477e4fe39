#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/renderer.h"

namespace qe {

Image::Image(SDL_Surface* pixels, std::string path) : pixels_(pixels), path_(std::move(path)) {
    if (pixels_) w_ = pixels_->w, h_ = pixels_->h;
}

Image::~Image() {
    if (tex_ && Renderer::alive(texEpoch_)) SDL_DestroyTexture(tex_);
    if (pixels_) SDL_FreeSurface(pixels_);
}

SDL_Texture* Image::texture(SDL_Renderer* r, uint64_t epoch) {
    if (tex_ && texEpoch_ == epoch) return tex_;
    if (tex_ && Renderer::alive(texEpoch_)) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    if (!pixels_) pixels_ = IMG_Load(path_.c_str());  // drawn by another renderer before
    if (!pixels_) return nullptr;
    tex_ = SDL_CreateTextureFromSurface(r, pixels_);
    if (tex_) {
        SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
        texEpoch_ = epoch;
        SDL_FreeSurface(pixels_);
        pixels_ = nullptr;
    }
    return tex_;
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
