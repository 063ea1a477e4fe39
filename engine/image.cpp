/*
 * Turns picture files into textures. ImageCache::load() reads a file and, by the size in its
 * header, either decodes it at once or stores the encoded bytes in an Image. Drawing can go
 * through Image::prepared(), which calls texture() for the full-size texture and adds up to eight
 * shrunk or tinted copies from makeVariant(). These textures belong to the renderer whose epoch is
 * in texEpoch_; when another epoch asks, they are dropped and made anew.
 */
#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/renderer.h"
#include "engine/resample.h"

namespace qe {

Image::Image(SDL_Surface* pixels, std::string path) : pixels_(pixels), path_(std::move(path)) {
    if (pixels_) w_ = pixels_->w, h_ = pixels_->h;
    learnOpacity();
}

void Image::learnOpacity() {
    if (!pixels_) return;
    const SDL_PixelFormat* f = pixels_->format;
    // No alpha channel in the format means there is nothing to scan.
    if (!f->Amask) {
        opaque_ = true;
        return;
    }
    opaque_ = false;
    // Only four-byte pixels that need no locking are scanned; other formats with alpha count as
    // not opaque, which costs a blend.
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(pixels_)) return;
    for (int y = 0; y < pixels_->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(pixels_->pixels) + y * pixels_->pitch);
        for (int x = 0; x < pixels_->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return;
    }
    opaque_ = true;
}

Image::Image(std::vector<unsigned char> encoded, int w, int h, std::string path)
    : pixels_(nullptr), encoded_(std::move(encoded)), path_(std::move(path)), w_(w), h_(h) {}

SDL_Surface* Image::decode() const {
    if (encoded_.empty()) return IMG_Load(path_.c_str());
    // The bytes are not copied, so encoded_ must stay put until the load below ends; the 1 makes
    // IMG_Load_RW() close the stream even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size()));
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

namespace {
constexpr int kKeepPixels = Image::kKeepPixels;
constexpr size_t kMaxVariants = 8;
constexpr uint32_t kNoTint = 0xFFFFFFFF;
}  // namespace

Image::~Image() {
    dropVariants();
    if (tex_ && Renderer::alive(texEpoch_)) SDL_DestroyTexture(tex_);
    if (pixels_) SDL_FreeSurface(pixels_);
}

// Has to run before texEpoch_ changes, as it decides by that epoch whether the copies' renderer
// still lives.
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
    if (!pixels_) {
        pixels_ = decode();  // not decoded yet, or drawn by another renderer before
        learnOpacity();
    }
    if (!pixels_) return nullptr;
    tex_ = SDL_CreateTextureFromSurface(r, pixels_);
    if (tex_) {
        SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
        texEpoch_ = epoch;
        // Past 360,000 pixels, say at 1000 x 600, the surface is freed once the texture holds the
        // picture; decode() makes a new one when pixels are needed again.
        if (std::int64_t{w_} * h_ > kKeepPixels) {
            SDL_FreeSurface(pixels_);
            pixels_ = nullptr;
        }
    }
    return tex_;
}

SDL_Texture* Image::makeVariant(SDL_Renderer* r, int w, int h, uint32_t tint) const {
    SDL_Surface* src = pixels_ ? pixels_ : decode();
    if (!src) return nullptr;
    // Either way px is a new surface, so tinting it leaves pixels_ untouched.
    SDL_Surface* px = w == w_ && h == h_
                          ? SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0)
                          : shrinkPicture(src, w, h);
    if (src != pixels_) SDL_FreeSurface(src);
    if (!px) return nullptr;
    if (tint != kNoTint) {
        // The tint is packed RRGGBBAA but the pixels AARRGGBB. A tint alpha of 128 turns an opaque
        // 255 into 128.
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
    // Called first, since it throws away copies made for an earlier epoch before find() can return
    // one.
    SDL_Texture* full = texture(r, epoch);
    bool inside = full && w > 0 && h > 0 && w <= w_ && h <= h_;
    bool shrinks = inside && (w < w_ || h < h_);
    // A large picture keeps no pixels; for a shrunk copy it is read again once.
    bool canMake = pixels_ || (shrinks && (!encoded_.empty() || !path_.empty()));
    if (!inside || !canMake || (!shrinks && tint == kNoTint)) return {full, false};
    auto find = [&](uint32_t t) -> Variant* {
        for (size_t i = 0; i < variants_.size(); ++i)
            if (variants_[i].w == w && variants_[i].h == h && variants_[i].tint == t) {
                // A hit moves to the back, which leaves the least recently used copy at the front,
                // where eviction takes it.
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
        if (Variant* v = find(kNoTint)) return {v->tex, false, true};
        return {full, false, true};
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
    // Keyed by the path as given, before resolve(), so two spellings of one file are loaded twice.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    std::string full = resolve(path).string();
    std::vector<unsigned char> bytes;
    if (std::ifstream in{full, std::ios::binary})
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    int w = 0, h = 0;
    ImagePtr img;
    // In 64 bits: a damaged header may claim any size.
    if (pictureSize(bytes, w, h) && std::int64_t{w} * h > kKeepPixels) {
        // Only the header has been looked at: a damaged body shows up later, as a null from
        // texture().
        img = std::make_shared<Image>(std::move(bytes), w, h, full);
    } else if (!bytes.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr)
            img = std::make_shared<Image>(s, full);
    }
    if (!img) {
        failed_.insert(path);
        std::fprintf(stderr, "quorrin: cannot load picture %s: %s\n", full.c_str(),
                     bytes.empty() ? "cannot read the file" : IMG_GetError());
        return nullptr;
    }
    cache_[path] = img;
    return img;
}

bool pictureSize(const std::vector<unsigned char>& b, int& w, int& h) {
    auto be16 = [&](size_t i) { return b[i] << 8 | b[i + 1]; };
    auto be32 = [&](size_t i) {
        // A size with the top bit set comes out negative and fails the check below.
        return static_cast<int>(b[i] << 24 | b[i + 1] << 16 | b[i + 2] << 8 | b[i + 3]);
    };
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 24 && std::equal(png, png + 8, b.begin())) {
        // The 8-byte signature, then the chunk's length and type, put the width at byte 16 and the
        // height at 20.
        w = be32(16), h = be32(20);  // IHDR comes first
        return w > 0 && h > 0;
    }
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    // JPEG: walk the segments to the first start-of-frame.
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return false;
        unsigned char marker = b[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // C4, C8 and CC lie in the range but are not frame headers.
        bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // After the marker come two length bytes and one of precision, then height before
            // width.
            h = be16(i + 5), w = be16(i + 7);
            return w > 0 && h > 0;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // ends at 20.
        i += 2 + static_cast<size_t>(be16(i + 2));
    }
    return false;
}

}  // namespace qe
