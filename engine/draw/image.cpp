#include "engine/draw/image.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_set>

#include "engine/draw/picture_decode.h"
#include "engine/draw/renderer.h"
#include "engine/draw/resample.h"
#include "engine/platform/sdl_worker.h"

namespace qe {

namespace {
constexpr size_t kMaxVariants = 8;
constexpr uint32_t kNoTint = 0xFFFFFFFF;
}  // namespace

Image::Image(SDL_Surface* pixels, std::string path) : pixels_(pixels), path_(std::move(path)) {
    if (pixels_) w_ = pixels_->w, h_ = pixels_->h;
    learnOpacity();
}

Image::Image(std::vector<unsigned char> encoded, int w, int h, std::string path)
    : pixels_(nullptr), encoded_(std::move(encoded)), path_(std::move(path)), w_(w), h_(h) {
    if (pictureHasNoAlpha(encoded_)) opacity_ = 1;
}

Image::~Image() {
    dropTextures();
    if (pixels_) SDL_FreeSurface(pixels_);
    if (ahead_.valid())
        if (SDL_Surface* s = ahead_.get().pixels) SDL_FreeSurface(s);
}

namespace {

// Three bytes a pixel, which no texture takes, to the four the renderers
// store such a picture in (SDL_CreateTextureFromSurface's choice for it); any
// other format as it is. Takes the surface.
SDL_Surface* inTextureFormat(SDL_Surface* s) {
    const Uint32 f = s->format->format;
    if (f != SDL_PIXELFORMAT_RGB24 && f != SDL_PIXELFORMAT_BGR24) return s;
    SDL_Surface* four = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    if (!four) return s;
    SDL_FreeSurface(s);
    return four;
}

}  // namespace

void Image::decodeAhead(BesideWork work) {
    if (pixels_ || ahead_.valid() || encoded_.empty()) return;
    try {
        // The bytes stay as they are while the picture lives, and it waits for
        // the thread before it goes.
        ahead_ = std::async(std::launch::async, [this, work = std::move(work)] {
            const SdlWorkerScope sdl;
            std::string why;  // told when the picture is drawn and decoded again
            Decoded d{decodePicture(encoded_, why), nullptr};
            if (d.pixels && work) d.beside = work(*d.pixels);
            // A large picture's pixels only make its texture: given them in
            // the texture's own format, the frame that first shows it copies
            // them instead of converting every pixel.
            if (d.pixels && large()) d.pixels = inTextureFormat(d.pixels);
            return d;
        });
    } catch (const std::system_error&) {
        // No thread to spare: decoded when first drawn, as any other picture.
    }
}

std::unique_ptr<Image::Beside> Image::takeBeside() {
    if (ahead_.valid()) ensurePixels();
    return std::move(beside_);
}

void Image::learnOpacity() const {
    if (!pixels_ || opacity_ >= 0) return;
    const SDL_PixelFormat* f = pixels_->format;
    if (!f->Amask) {
        opacity_ = 1;
        return;
    }
    opacity_ = 0;
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(pixels_)) return;
    for (int y = 0; y < pixels_->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(pixels_->pixels) + y * pixels_->pitch);
        for (int x = 0; x < pixels_->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return;
    }
    opacity_ = 1;
}

SDL_Surface* Image::decode() const {
    if (ahead_.valid()) {
        Decoded d = ahead_.get();
        beside_ = std::move(d.beside);
        if (d.pixels) return d.pixels;
    }
    std::string why;
    if (encoded_.empty()) return path_.empty() ? nullptr : decodePictureFile(path_, why);
    SDL_Surface* s = decodePicture(encoded_, why);
    if (!s) {
        // Said once: the picture then shows as nothing, as a missing one does.
        static std::unordered_set<std::string> told;
        if (told.insert(path_).second)
            std::fprintf(stderr, "quorrin: cannot decode picture %s: %s\n", path_.c_str(),
                         why.c_str());
    }
    return s;
}

bool Image::ensurePixels() const {
    if (!pixels_) pixels_ = decode();
    learnOpacity();
    return pixels_ != nullptr;
}

void Image::dropPixelsIfDecodable() const {
    if (pixels_ && canDecode()) {
        SDL_FreeSurface(pixels_);
        pixels_ = nullptr;
    }
}

SDL_Surface* Image::pixels() const {
    if (large()) return nullptr;
    ensurePixels();
    return pixels_;
}

bool Image::opaque() const {
    // Decoded to find out, the pixels stay for the copy it is about to be
    // drawn from, which lets go of them (a large picture's copies always do).
    if (opacity_ < 0) ensurePixels();
    return opacity_ == 1;
}

void Image::destroy(SDL_Texture* t) const {
    if (t && Renderer::alive(texEpoch_)) SDL_DestroyTexture(t);
}

void Image::dropFull() {
    destroy(tex_);
    tex_ = nullptr;
    fullWanted_ = false;
}

void Image::dropTextures() {
    for (auto& v : variants_) destroy(v.tex);
    variants_.clear();
    asked_ = {0, 0, 0, nullptr};
    dropFull();
}

void Image::release() {
    dropTextures();
    dropPixelsIfDecodable();
    beside_.reset();
    // Decoded ahead for a screen gone before it showed the picture.
    if (ahead_.valid())
        if (SDL_Surface* s = ahead_.get().pixels) SDL_FreeSurface(s);
}

void Image::releaseLarge() {
    if (!large()) return;
    dropFull();  // its copies at thumbnail sizes stay
    dropPixelsIfDecodable();
}

long Image::decodedPixels() const {
    long n = pixels_ ? static_cast<long>(pixels_->w) * pixels_->h : 0;
    if (tex_) n += static_cast<long>(w_) * h_;
    for (const auto& v : variants_) n += static_cast<long>(v.w) * v.h;
    return n;
}

void Image::noteShown(uint64_t frame, int w, int h, uint32_t tint) {
    shownIn_ = frame;
    bool inside = w > 0 && h > 0 && w <= w_ && h <= h_;
    bool whole = w == w_ && h == h_;
    if (!inside || (whole && tint == kNoTint) || std::int64_t{w} * h > kKeepPixels) {
        fullShownIn_ = frame;
        return;
    }
    for (auto& v : variants_)
        if (v.w == w && v.h == h && v.tint == tint) {
            v.shownIn = frame;
            return;
        }
    // Not made yet: what stands in for it is shown meanwhile.
    SDL_Texture* standIn = nearest(w, h);
    for (auto& v : variants_)
        if (v.tex == standIn) v.shownIn = frame;
    if (!standIn || standIn == tex_) fullShownIn_ = frame;
}

void Image::noteShownWhole(uint64_t frame) {
    shownIn_ = fullShownIn_ = frame;
}

void Image::keepOnlyShown(uint64_t frame) {
    if (shownIn_ != frame) return;
    auto stale = [&](const Variant& v) {
        if (v.shownIn == frame) return false;
        destroy(v.tex);
        return true;
    };
    variants_.erase(std::remove_if(variants_.begin(), variants_.end(), stale), variants_.end());
    if (tex_ && fullShownIn_ != frame) dropFull();
}

SDL_Texture* Image::makeFull(SDL_Renderer* r) {
    if (tex_) return tex_;
    if (!ensurePixels()) return nullptr;
    tex_ = SDL_CreateTextureFromSurface(r, pixels_);
    if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    // The texture holds the picture now; the bytes can make the pixels again.
    dropPixelsIfDecodable();
    return tex_;
}

SDL_Texture* Image::texture(SDL_Renderer* r, uint64_t epoch) {
    if (texEpoch_ != epoch) {
        dropTextures();  // made for another renderer
        texEpoch_ = epoch;
    }
    fullWanted_ = true;
    return makeFull(r);
}

SDL_Texture* Image::makeVariant(SDL_Renderer* r, int w, int h, uint32_t tint) const {
    bool keep = pixels_ != nullptr;
    if (!ensurePixels()) return nullptr;
    SDL_Surface* px = w == w_ && h == h_
                          ? SDL_ConvertSurfaceFormat(pixels_, SDL_PIXELFORMAT_ARGB8888, 0)
                          : shrinkPicture(pixels_, w, h);
    if (!keep || large()) dropPixelsIfDecodable();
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

SDL_Texture* Image::nearest(int w, int h) const {
    // The smallest untinted copy at least as large, else (for a large picture,
    // which has no full-size stand-in) the largest smaller one.
    const Variant* best = nullptr;
    const Variant* biggest = nullptr;
    for (const auto& v : variants_) {
        if (v.tint != kNoTint) continue;
        if (v.w >= w && v.h >= h && (!best || v.w * v.h < best->w * best->h)) best = &v;
        if (!biggest || v.w * v.h > biggest->w * biggest->h) biggest = &v;
    }
    if (best) return best->tex;
    if (tex_) return tex_;
    return large() && biggest ? biggest->tex : nullptr;
}

Image::Prepared Image::prepared(SDL_Renderer* r, uint64_t epoch, int w, int h, uint32_t tint) {
    if (texEpoch_ != epoch) {
        dropTextures();  // made for another renderer
        texEpoch_ = epoch;
    }
    bool inside = w > 0 && h > 0 && w <= w_ && h <= h_;
    bool whole = w == w_ && h == h_;
    // Drawn at its own size untinted, larger than it is, or large (a picture
    // full-screen, a photograph in the viewer): the picture itself, tinted by
    // the renderer. A large picture thus never has more than one large copy.
    if (!inside || (whole && tint == kNoTint) || std::int64_t{w} * h > kKeepPixels)
        return {texture(r, epoch), false};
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
    bool provisional = false;
    if (!again) {
        // A first, rougher look: drawn again, the same ask makes a copy.
        if (SDL_Texture* t = nearest(w, h)) return {t, false, true};
        // Nothing drawn yet. A small picture stands in at its own size for
        // now; a large one (a thumbnail) is decoded straight to this size,
        // untinted until it is asked for with its tint again.
        if (!large()) return {makeFull(r), false, true};
        provisional = tint != kNoTint;
        tint = kNoTint;
    }
    SDL_Texture* t = makeVariant(r, w, h, tint);
    if (!t) return {large() ? nullptr : makeFull(r), false};
    if (variants_.size() >= kMaxVariants) {
        destroy(variants_.front().tex);
        variants_.erase(variants_.begin());
    }
    variants_.push_back({w, h, tint, t, shownIn_});
    // The stand-in at full size is not needed once a copy fits.
    if (tex_ && !fullWanted_) dropFull();
    return {t, tint != kNoTint, provisional};
}

std::filesystem::path ImageCache::resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_absolute() || root_.empty()) return p;
    return root_ / p;
}

namespace {

std::vector<unsigned char> readFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::ifstream in{path, std::ios::binary | std::ios::ate};
    if (!in) return bytes;
    const std::streamoff size = in.tellg();
    if (size <= 0) return bytes;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
    return bytes;
}

}  // namespace

ImagePtr ImageCache::load(const std::string& path, Keep keep) {
    if (path.empty()) return nullptr;
    if (auto it = cache_.find(path); it != cache_.end()) {
        if (keep == Keep::Always) whileHeld_.erase(path);
        return it->second;
    }
    if (failed_.count(path)) return nullptr;
    std::string full = resolve(path).string();
    std::vector<unsigned char> bytes = readFile(full);
    int w = 0, h = 0;
    ImagePtr img;
    std::string why = "cannot read the file";
    if (pictureSize(bytes, w, h)) {
        img = std::make_shared<Image>(std::move(bytes), w, h, full);
    } else if (!bytes.empty()) {
        // A header we cannot read the size from: decoded now, kept decoded.
        if (SDL_Surface* s = decodePicture(bytes, why)) img = std::make_shared<Image>(s, full);
    }
    if (!img) {
        failed_.insert(path);
        std::fprintf(stderr, "quorrin: cannot load picture %s: %s\n", full.c_str(), why.c_str());
        return nullptr;
    }
    cache_[path] = img;
    if (keep == Keep::WhileHeld) whileHeld_.insert(path);
    return img;
}

void ImageCache::decodeAhead(const std::vector<std::string>& paths, const Image::BesideWork& work) {
    for (const std::string& path : paths)
        if (ImagePtr img = load(path)) img->decodeAhead(work);
}

void ImageCache::releaseUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.use_count() != 1) {
            ++it;
        } else if (whileHeld_.erase(it->first) != 0) {
            it = cache_.erase(it);
        } else {
            it->second->release();
            ++it;
        }
    }
}

void ImageCache::keepOnlyShown(uint64_t frame) {
    for (auto& [path, img] : cache_) img->keepOnlyShown(frame);
}

bool pictureSize(const std::vector<unsigned char>& b, int& w, int& h) {
    auto be16 = [&](size_t i) { return b[i] << 8 | b[i + 1]; };
    auto be32 = [&](size_t i) {
        return static_cast<int>(b[i] << 24 | b[i + 1] << 16 | b[i + 2] << 8 | b[i + 3]);
    };
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 24 && std::equal(png, png + 8, b.begin())) {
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
        bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            h = be16(i + 5), w = be16(i + 7);
            return w > 0 && h > 0;
        }
        i += 2 + static_cast<size_t>(be16(i + 2));
    }
    return false;
}

bool pictureHasNoAlpha(const std::vector<unsigned char>& b) {
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return true;  // JPEG
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 33 || !std::equal(png, png + 8, b.begin())) return false;
    const unsigned char colourType = b[25];
    if (colourType != 0 && colourType != 2) return false;  // alpha or a palette
    // Grey or colour: opaque unless a transparency chunk comes before the data.
    for (size_t i = 8; i + 8 <= b.size();) {
        const size_t len =
            static_cast<size_t>(b[i]) << 24 | b[i + 1] << 16 | b[i + 2] << 8 | b[i + 3];
        const std::string type(b.begin() + static_cast<long>(i) + 4,
                               b.begin() + static_cast<long>(i) + 8);
        if (type == "tRNS") return false;
        if (type == "IDAT") return true;
        i += 12 + len;
    }
    return false;
}

}  // namespace qe
