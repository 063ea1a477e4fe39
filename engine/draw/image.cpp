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
#include "engine/draw/texture.h"
#include "engine/platform/language.h"
#include "engine/platform/sdl_worker.h"

namespace qe {

namespace {
constexpr size_t kMaxVariants = 8;
constexpr std::array<int, 8> kPlain{};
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
    if (prefetched_.valid())
        if (SDL_Surface* s = prefetched_.get()) SDL_FreeSurface(s);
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

void Image::prefetch() {
    if (pixels_ || tex_ || !variants_.empty() || prefetched_.valid() || encoded_.empty()) return;
    try {
        // The bytes stay as they are while the picture lives, and it waits for
        // the thread before it goes.
        prefetched_ = std::async(std::launch::async, [this] {
            const SdlWorkerScope sdl;
            std::string why;  // told when the picture is drawn and decoded again
            SDL_Surface* s = decodePicture(encoded_, why);
            // A large picture's pixels only make its texture: given them in
            // the texture's own format, the frame that first shows it copies
            // them instead of converting every pixel.
            return s && large() ? inTextureFormat(s) : s;
        });
    } catch (const std::system_error&) {
        // No thread to spare: decoded when first drawn, as any other picture.
    }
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
    if (prefetched_.valid())
        if (SDL_Surface* s = prefetched_.get()) return s;
    std::string why;
    if (encoded_.empty()) return path_.empty() ? nullptr : decodePictureFile(path_, why);
    SDL_Surface* s = decodePicture(encoded_, why);
    if (!s) {
        // Said once: the picture then shows as nothing, as a missing one does.
        static std::unordered_set<std::string> told;
        if (told.insert(path_).second)
            std::fprintf(stderr, "quorrin: %s\n",
                         // TRANSLATORS: {1} is a picture's file, {2} says why.
                         qe::fill(qe::tr("cannot decode picture {1}: {2}"), {path_, why}).c_str());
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

void Image::retire(SDL_Texture* t) {
    if (t) retired_.push_back(t);
}

void Image::destroyRetired() {
    for (SDL_Texture* t : retired_) destroy(t);
    retired_.clear();
}

void Image::dropTextures() {
    destroyRetired();
    for (auto& v : variants_) destroy(v.tex);
    variants_.clear();
    askedW_ = askedH_ = 0;
    dropFull();
}

void Image::release() {
    dropTextures();
    dropPixelsIfDecodable();
    // Prefetched for a screen gone before it showed the picture.
    if (prefetched_.valid())
        if (SDL_Surface* s = prefetched_.get()) SDL_FreeSurface(s);
}

void Image::dropLargeVariants(bool later) {
    auto big = [&](const Variant& v) {
        if (std::int64_t{v.w} * v.h <= kKeepPixels) return false;
        if (later)
            retire(v.tex);
        else
            destroy(v.tex);
        return true;
    };
    variants_.erase(std::remove_if(variants_.begin(), variants_.end(), big), variants_.end());
}

void Image::releaseLarge() {
    if (!large()) return;
    dropFull();  // its copies at thumbnail sizes stay
    dropLargeVariants(false);
    dropPixelsIfDecodable();
}

long Image::decodedPixels() const {
    long n = pixels_ ? static_cast<long>(pixels_->w) * pixels_->h : 0;
    if (tex_) n += static_cast<long>(w_) * h_;
    for (const auto& v : variants_) n += static_cast<long>(v.w) * v.h;
    return n;
}

void Image::noteShown(uint64_t frame, int w, int h) {
    shownIn_ = frame;
    bool any = false;
    for (auto& v : variants_)
        if (v.w == w && v.h == h) v.shownIn = frame, any = true;
    if (any) return;
    // Not made yet: what stands in for it is shown meanwhile.
    const Variant* standIn = nearest(w, h);
    for (auto& v : variants_)
        if (&v == standIn) v.shownIn = frame;
    if (!standIn) fullShownIn_ = frame;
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

void Image::forRenderer(uint64_t epoch, uint64_t frame) {
    if (frame != askedIn_) destroyRetired();  // the frames that used them are drawn
    askedIn_ = frame;
    if (texEpoch_ == epoch) return;
    dropTextures();  // made for another renderer
    texEpoch_ = epoch;
}

SDL_Texture* Image::makeFull(SDL_Renderer* r) {
    if (tex_) return tex_;
    if (!ensurePixels()) return nullptr;
    tex_ = SDL_CreateTextureFromSurface(r, pixels_);
    texSerial_ = Texture::nextSerial();
    if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    // The texture holds the picture now; the bytes can make the pixels again.
    dropPixelsIfDecodable();
    return tex_;
}

Image::Copy Image::full(SDL_Renderer* r, bool provisional) {
    SDL_Texture* t = makeFull(r);
    return {t, t ? texSerial_ : 0, w_, h_, provisional};
}

Image::Copy Image::texture(SDL_Renderer* r, uint64_t epoch, uint64_t frame) {
    forRenderer(epoch, frame);
    fullWanted_ = true;
    return full(r, false);
}

namespace {

// The rectangle (x, y, w, h) of `s` as a surface of its own, sharing its pixels.
SDL_Surface* viewOf(SDL_Surface* s, int x, int y, int w, int h) {
    return SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, w, h, 32, s->pitch,
        SDL_PIXELFORMAT_ARGB8888);
}

// `from` at w x h: shrunk by averaging where it gets smaller, stretched by
// SDL where it grows. A new surface, or null.
SDL_Surface* resized(SDL_Surface* from, int w, int h) {
    // Grown both ways (in a window larger than the canvas), it is only
    // stretched, from its pixels as they are: there is nothing to average.
    const bool grown = w >= from->w && h >= from->h;
    SDL_Surface* small = grown ? SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0)
                               : shrinkPicture(from, std::min(w, from->w), std::min(h, from->h));
    if (!small || (small->w == w && small->h == h)) return small;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(small, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(small);
    return out;
}

}  // namespace

SDL_Surface* Image::makePixels(int w, int h, const std::array<int, 8>& slices) const {
    if (slices == kPlain) return resized(pixels_, w, h);
    SDL_Surface* src = SDL_ConvertSurfaceFormat(pixels_, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!src || !out) {
        if (src) SDL_FreeSurface(src);
        if (out) SDL_FreeSurface(out);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    // Slice edges, in the picture and in the copy: each slice of one is laid
    // on whole pixels of the other, edge to edge.
    const int sx[4] = {0, slices[0], w_ - slices[2], w_},
              sy[4] = {0, slices[1], h_ - slices[3], h_};
    const int dx[4] = {0, slices[4], w - slices[6], w}, dy[4] = {0, slices[5], h - slices[7], h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            const int dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            SDL_Surface* view = viewOf(src, sx[i], sy[j], sw, sh);
            SDL_Surface* piece = view ? resized(view, dw, dh) : nullptr;
            if (piece) {
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
                SDL_Rect at{dx[i], dy[j], dw, dh};
                SDL_BlitSurface(piece, nullptr, out, &at);
                SDL_FreeSurface(piece);
            }
            if (view) SDL_FreeSurface(view);
        }
    SDL_FreeSurface(src);
    return out;
}

const Image::Variant* Image::nearest(int w, int h) const {
    // The smallest plain copy at least as large, else (for a large picture,
    // which has no full-size stand-in) the largest smaller one.
    const Variant* best = nullptr;
    const Variant* biggest = nullptr;
    for (const auto& v : variants_) {
        if (v.slices != kPlain) continue;
        if (v.w >= w && v.h >= h && (!best || v.w * v.h < best->w * best->h)) best = &v;
        if (!biggest || v.w * v.h > biggest->w * biggest->h) biggest = &v;
    }
    if (best) return best;
    return tex_ || !large() ? nullptr : biggest;
}

Image::Copy Image::variant(SDL_Renderer* r, int w, int h, const std::array<int, 8>& slices,
                           bool allowed) {
    for (size_t i = 0; i < variants_.size(); ++i)
        if (variants_[i].w == w && variants_[i].h == h && variants_[i].slices == slices) {
            std::rotate(variants_.begin() + static_cast<long>(i),
                        variants_.begin() + static_cast<long>(i) + 1, variants_.end());
            const Variant& v = variants_.back();
            return {v.tex, v.serial, w, h};
        }
    if (!allowed) return full(r, false);
    const bool again = askedW_ == w && askedH_ == h && askedSlices_ == slices;
    askedW_ = w, askedH_ = h, askedSlices_ = slices;
    if (!again) {
        // A first, rougher look: drawn again at this size, it gets its copy.
        // Shown large (a photograph in the viewer), the picture itself.
        if (std::int64_t{w} * h > kKeepPixels) return full(r, true);
        if (slices == kPlain)
            if (const Variant* v = nearest(w, h)) return {v->tex, v->serial, v->w, v->h, true};
        // Nothing drawn yet. A small picture stands in at its own size for
        // now; a large one (a thumbnail) is decoded straight to this size.
        if (!large() || slices != kPlain) return full(r, true);
    }
    const bool keep = pixels_ != nullptr;
    if (!ensurePixels()) return {};
    SDL_Surface* px = makePixels(w, h, slices);
    if (!keep || large()) dropPixelsIfDecodable();
    SDL_Texture* t = px ? SDL_CreateTextureFromSurface(r, px) : nullptr;
    if (px) SDL_FreeSurface(px);
    if (!t) return large() ? Copy{} : full(r, false);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // While its size keeps changing (an animation settling), a picture gets a
    // copy at each size it holds for two frames. Not all of them stay: the
    // copies kept are worth at most twice the larger of the picture and the
    // new copy, the most recently shown first, and besides those any copy
    // this frame or the one before showed.
    const std::int64_t budget = 2 * std::max(std::int64_t{w_} * h_, std::int64_t{w} * h);
    std::int64_t held = std::int64_t{w} * h;
    for (auto it = variants_.rbegin(); it != variants_.rend(); ++it) {
        held += std::int64_t{it->w} * it->h;
        if (held > budget && it->shownIn + 1 < askedIn_) {
            retire(it->tex);
            it->tex = nullptr;
        }
    }
    std::erase_if(variants_, [](const Variant& v) { return v.tex == nullptr; });
    if (variants_.size() >= kMaxVariants) {
        retire(variants_.front().tex);
        variants_.erase(variants_.begin());
    }
    // A large copy (a picture full-screen, a photograph in the viewer) is the
    // only one: a large picture never keeps two.
    if (std::int64_t{w} * h > kKeepPixels) dropLargeVariants(true);
    variants_.push_back({w, h, slices, t, Texture::nextSerial(), shownIn_});
    // The stand-in at full size is not needed once a copy fits.
    if (tex_ && !fullWanted_) {
        retire(tex_);
        tex_ = nullptr;
    }
    return {t, variants_.back().serial, w, h};
}

Image::Copy Image::copyAt(SDL_Renderer* r, uint64_t epoch, uint64_t frame, int w, int h) {
    forRenderer(epoch, frame);
    // At its own size: the picture itself. At any other, a copy at that size,
    // which the renderer copies one to one.
    if (w <= 0 || h <= 0 || (w == w_ && h == h_)) return texture(r, epoch, frame);
    return variant(r, w, h, kPlain, true);
}

Image::Copy Image::nineSliceAt(SDL_Renderer* r, uint64_t epoch, uint64_t frame, int w, int h,
                               const std::array<int, 4>& margins, const std::array<int, 4>& out) {
    forRenderer(epoch, frame);
    const std::array<int, 8> slices{margins[0], margins[1], margins[2], margins[3],
                                    out[0],     out[1],     out[2],     out[3]};
    // A slice copy of a large picture would cost a large copy more.
    const bool allowed = w > 0 && h > 0 && std::int64_t{w} * h <= kKeepPixels;
    return variant(r, w, h, slices, allowed);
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
        std::fprintf(stderr, "quorrin: %s\n",
                     // TRANSLATORS: {1} is a picture's file, {2} says why.
                     qe::fill(qe::tr("cannot load picture {1}: {2}"), {full, why}).c_str());
        return nullptr;
    }
    cache_[path] = img;
    if (keep == Keep::WhileHeld) whileHeld_.insert(path);
    return img;
}

std::vector<ImagePtr> ImageCache::prefetch(const std::vector<std::string>& paths) {
    std::vector<ImagePtr> out;
    for (const std::string& path : paths)
        if (ImagePtr img = load(path)) {
            img->prefetch();
            out.push_back(std::move(img));
        }
    return out;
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
