#pragma once
// A texture the engine made (text, a glyph): shared by the nodes and display
// lists that draw it, and destroyed with the last of them while its renderer
// lives. Its serial number tells it apart from every texture made before, so
// that comparing two display lists never takes a new texture for an old one
// that happened to get the same address.

#include <cstdint>
#include <memory>

struct SDL_Texture;

namespace qe {

class Texture {
public:
    Texture(SDL_Texture* t, int w, int h, uint64_t epoch);  // takes the texture
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return tex_; }
    int width() const { return w_; }
    int height() const { return h_; }
    uint64_t epoch() const { return epoch_; }  // the renderer it belongs to
    uint64_t serial() const { return serial_; }
    // A number no texture made so far has (images number their copies with it too).
    static uint64_t nextSerial();

private:
    SDL_Texture* tex_;
    int w_, h_;
    uint64_t epoch_;
    uint64_t serial_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace qe
