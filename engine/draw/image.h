#pragma once
// Pictures loaded from files (PNG, JPEG) into a cache. A picture keeps its
// file's bytes and is decoded when it is drawn, at the size it is drawn: a
// card shows a copy shrunk to its cell, a thumbnail one shrunk to its slot,
// and nothing keeps a full-size copy it does not draw. Loading many pictures
// at start-up is therefore quick and costs little more than their files.

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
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

    // A texture to draw the picture from, with the serial number of that
    // texture (Texture::nextSerial) and its size.
    struct Copy {
        SDL_Texture* tex = nullptr;
        uint64_t serial = 0;
        int w = 0, h = 0;
        // A stand-in (the nearest copy): asked for again, the right one is made.
        bool provisional = false;
    };
    // Each asks for frame `frame` of renderer `epoch`: a texture handed out
    // for a frame lasts until the frame is drawn, even if a later ask in it
    // replaces it.
    // The picture at its own size (particles, nine-slices drawn as they go).
    Copy texture(SDL_Renderer* r, uint64_t epoch, uint64_t frame = 0);
    // What to draw for w x h output pixels. A picture asked for at the same
    // size twice running gets a copy made at that size, shrunk with proper
    // averaging (sharper than the renderer's scaling) or stretched, and
    // copied one to one (so a clip cannot move its pixels).
    // What keeps changing size, such as an animation, is drawn from the
    // nearest copy already made, scaled by the renderer as it goes.
    Copy copyAt(SDL_Renderer* r, uint64_t epoch, uint64_t frame, int w, int h);
    // A nine-slice at w x h output pixels: the picture's slices (`margins`,
    // in its pixels) laid edge to edge at the output's slice sizes (`out`,
    // left, top, right, bottom, in output pixels), as one copy, so no seam
    // can open between them. Made, like copyAt's, when asked for twice
    // running; until then the picture itself (provisional).
    Copy nineSliceAt(SDL_Renderer* r, uint64_t epoch, uint64_t frame, int w, int h,
                     const std::array<int, 4>& margins, const std::array<int, 4>& out);
    // Every pixel fully opaque: such a picture is copied without blending,
    // which costs far less in software. Known from the file's header where it
    // tells (a JPEG, a PNG without alpha), else once the pixels have been seen.
    bool opaque() const;
    // The decoded pixels of a small picture (decoded when asked, until a copy
    // is drawn from them); null for a large one, which keeps no pixels.
    SDL_Surface* pixels() const;

    // Lets go of every decoded copy, one prefetched too (waiting for its
    // thread if it is still going); the picture is decoded again from its
    // bytes when next drawn. A picture made from pixels keeps them.
    void release();
    // A large picture lets go of its full-size copy (a photograph shown in
    // the viewer), keeping those at thumbnail sizes.
    void releaseLarge();
    // How many pixels its decoded copies hold in all (pixels and textures).
    long decodedPixels() const;

    // Frame `frame` showed the copy of w x h (copyAt, nineSliceAt) or the
    // picture at its own size (noteShownWhole).
    void noteShown(uint64_t frame, int w, int h);
    void noteShownWhole(uint64_t frame);
    // Where frame `frame` showed the picture, lets go of the copies it did
    // not show (those at another layout's or screen's size); a picture the
    // frame did not show at all keeps them.
    void keepOnlyShown(uint64_t frame);

    // Prefetch: starts decoding the picture on a thread of its own; the first
    // use of its pixels takes them from there (waiting if they are not ready).
    // Nothing to do for a picture decoded already, at any size.
    void prefetch();
    // Prefetch for a screen about to show the picture: none for a large one,
    // which a screen may show only small (a photograph's thumbnail) and which
    // is then decoded at that size as it is drawn: its full size would cost
    // many times the memory, all the screen's at once.
    void prefetchForScreen() {
        if (!large()) prefetch();
    }
    // Whether prefetched pixels wait for the first use to take them.
    bool prefetched() const { return prefetched_.valid(); }

    // A picture up to this many pixels is small: it may keep a copy at its own
    // size as a stand-in while animations change its size. A larger one has a
    // copy at its own size only while it is drawn larger than this, and
    // otherwise only the copies it is drawn at.
    static constexpr int kKeepPixels = 600 * 600;

private:
    struct Variant {
        int w, h;
        std::array<int, 8>
            slices;  // a nine-slice's margins and output slice sizes; 0 for a plain copy
        SDL_Texture* tex;
        uint64_t serial;
        uint64_t shownIn = 0;  // the last frame that showed it
    };
    // In 64 bits: a damaged header may claim any size.
    bool large() const { return std::int64_t{w_} * h_ > kKeepPixels; }
    bool canDecode() const { return !encoded_.empty() || !path_.empty(); }
    SDL_Surface* decode() const;  // a new surface from the bytes (or the file)
    bool ensurePixels() const;
    void dropPixelsIfDecodable() const;
    void learnOpacity() const;
    void forRenderer(uint64_t epoch, uint64_t frame);
    // Destroyed once the frame asking now is drawn.
    void retire(SDL_Texture* t);
    void destroyRetired();
    SDL_Texture* makeFull(SDL_Renderer* r);
    Copy full(SDL_Renderer* r, bool provisional);
    SDL_Surface* makePixels(int w, int h, const std::array<int, 8>& slices) const;
    Copy variant(SDL_Renderer* r, int w, int h, const std::array<int, 8>& slices, bool allowed);
    const Variant* nearest(int w, int h) const;
    void dropTextures();
    void dropFull();
    // Copies larger than kKeepPixels go (`later`: once this frame is drawn).
    void dropLargeVariants(bool later);
    void destroy(SDL_Texture* t) const;

    mutable SDL_Surface* pixels_;
    mutable std::future<SDL_Surface*> prefetched_;  // from prefetch(), until taken
    SDL_Texture* tex_ = nullptr;
    uint64_t texSerial_ = 0;
    bool fullWanted_ = false;  // tex_ was asked for itself, not as a stand-in
    uint64_t texEpoch_ = 0;
    std::vector<Variant> variants_;  // for texEpoch_'s renderer, newest last
    std::vector<SDL_Texture*> retired_;
    uint64_t askedIn_ = 0;         // the frame of the last ask
    int askedW_ = 0, askedH_ = 0;  // the last size asked for that had no copy
    std::array<int, 8> askedSlices_{};
    uint64_t shownIn_ = 0, fullShownIn_ = 0;  // the last frames that showed it, and tex_
    mutable int opacity_ = -1;                // 1 opaque, 0 not, -1 not known yet
    std::vector<unsigned char> encoded_;
    std::string path_;
    int w_ = 0, h_ = 0;
};

// Width and height from a PNG or JPEG header, without decoding; false if the
// bytes are neither or cut short.
bool pictureSize(const std::vector<unsigned char>& bytes, int& w, int& h);
// From the header too: true when the file says it has no transparency (a JPEG,
// a PNG of grey or colour without a transparency chunk).
bool pictureHasNoAlpha(const std::vector<unsigned char>& bytes);

using ImagePtr = std::shared_ptr<Image>;

class ImageCache {
public:
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }
    // How long a picture's bytes stay once nothing but the cache holds it:
    // for the rest of the run (showing it again reads no file), or only while
    // something holds it (a card's face, read again for the next deal that
    // shows it). Asked for both ways, it stays.
    enum class Keep { Always, WhileHeld };
    // A path relative to the asset folder, or absolute. A picture that cannot
    // be loaded gives null, and stderr hears of it once.
    ImagePtr load(const std::string& path, Keep keep = Keep::Always);
    // Whether the cache has the picture, read.
    bool has(const std::string& path) const { return cache_.count(path) != 0; }
    std::filesystem::path resolve(const std::string& path) const;
    void clear() {
        cache_.clear();
        whileHeld_.clear();
    }
    // Loads the pictures and prefetches each (Image::prefetch): the pictures
    // of a first frame, while the window opens, or of the screen to come.
    // What was loaded, for holding until the screen holds them: a picture
    // only the cache holds lets go of its prefetched pixels when nodes are
    // freed (releaseUnused).
    std::vector<ImagePtr> prefetch(const std::vector<std::string>& paths);
    // Pictures that nothing but the cache holds let go of their decoded
    // copies; their bytes stay, so showing them again reads no file, unless
    // they were kept only while held: those go whole.
    void releaseUnused();
    // The pictures frame `frame` showed keep only the copies it showed
    // (Image::keepOnlyShown).
    void keepOnlyShown(uint64_t frame);

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, ImagePtr> cache_;
    std::unordered_set<std::string> whileHeld_;  // of cache_'s paths
    std::unordered_set<std::string> failed_;
};

}  // namespace qe
