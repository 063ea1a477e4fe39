#pragma once
// Pictures loaded from files (PNG, JPEG) into a cache. A picture keeps its
// pixels until it is first drawn, then lives on as a texture.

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
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    const std::string& path() const { return path_; }
    SDL_Texture* texture(SDL_Renderer* r, uint64_t epoch);
    // The picture for drawing at w x h output pixels. A picture shown smaller
    // than it is, at the same size twice running, gets a copy shrunk to that
    // size with proper averaging: sharper than the renderer's scaling, and
    // cheap to draw. Sizes that keep changing (an animation) use the original.
    SDL_Texture* textureAt(SDL_Renderer* r, uint64_t epoch, int w, int h);
    SDL_Surface* pixels() const { return pixels_; }  // kept for small pictures

private:
    struct Shrunk {
        int w, h;
        SDL_Texture* tex;
    };
    void dropShrunk();

    SDL_Surface* pixels_;
    SDL_Texture* tex_ = nullptr;
    uint64_t texEpoch_ = 0;
    std::vector<Shrunk> shrunk_;  // for texEpoch_'s renderer, newest last
    int askedW_ = 0, askedH_ = 0;
    std::string path_;
    int w_ = 0, h_ = 0;
};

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
