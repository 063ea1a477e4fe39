#pragma once
// Pictures loaded from files (PNG, JPEG) into a cache. A small picture keeps
// its pixels; a large one (a full-screen photograph) keeps only the file's
// bytes and is decoded when it is first drawn, so that loading many of them
// at start-up is quick and costs little memory.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace qe {

class Image {
public:
    Image(SDL_Surface* pixels, std::string path);  // takes the surface
    // A picture known by its encoded bytes and size, decoded when needed.
    Image(std::vector<unsigned char> encoded, int w, int h, std::string path);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    const std::string& path() const { return path_; }
    SDL_Texture* texture(SDL_Renderer* r, uint64_t epoch);
    // What to draw for w x h output pixels under a tint (0xRRGGBBAA). A small
    // picture asked for at the same size and tint twice running gets a copy
    // made for it: shrunk with proper averaging (sharper than the renderer's
    // scaling) and with the tint already in it (the software renderer tints
    // pixel by pixel on every copy). What keeps changing, such as an
    // animation, is drawn from the original.
    struct Prepared {
        SDL_Texture* tex;
        bool tinted;               // the tint is in the pixels: draw it untinted
        bool provisional = false;  // asked for the first time: a copy comes if asked again
    };
    Prepared prepared(SDL_Renderer* r, uint64_t epoch, int w, int h, uint32_t tint);
    SDL_Surface* pixels() const { return pixels_; }  // kept for small pictures
    // Every pixel fully opaque (known once the pixels have been seen): such a
    // picture is copied without blending, which costs far less in software.
    bool opaque() const { return opaque_; }

    // Pictures up to this many pixels are decoded at once and keep their pixels.
    static constexpr int kKeepPixels = 600 * 600;

private:
    SDL_Surface* decode() const;  // a new surface from the bytes (or the file)
    struct Variant {
        int w, h;
        uint32_t tint;
        SDL_Texture* tex;
    };
    void dropVariants();
    SDL_Texture* makeVariant(SDL_Renderer* r, int w, int h, uint32_t tint) const;

    SDL_Surface* pixels_;
    SDL_Texture* tex_ = nullptr;
    uint64_t texEpoch_ = 0;
    std::vector<Variant> variants_;  // for texEpoch_'s renderer, newest last
    Variant asked_{0, 0, 0, nullptr};
    void learnOpacity();
    bool opaque_ = false;
    std::vector<unsigned char> encoded_;
    std::string path_;
    int w_ = 0, h_ = 0;
};

// Width and height from a PNG or JPEG header, without decoding; false if the
// bytes are neither or cut short.
bool pictureSize(const std::vector<unsigned char>& bytes, int& w, int& h);

using ImagePtr = std::shared_ptr<Image>;

class ImageCache {
public:
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }
    // A path relative to the asset folder, or absolute. A picture that cannot
    // be loaded gives null, and stderr hears of it once.
    ImagePtr load(const std::string& path);
    std::filesystem::path resolve(const std::string& path) const;
    void clear() { cache_.clear(); }

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, ImagePtr> cache_;
    std::unordered_set<std::string> failed_;
};

}  // namespace qe
