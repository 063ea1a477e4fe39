/*
 * Numbers each texture as it is constructed, and destroys the SDL texture only while the renderer
 * of its epoch still lives.
 */
#include "engine/draw/texture.h"

#include <SDL.h>

#include "engine/draw/renderer.h"

namespace qe {

Texture::Texture(SDL_Texture* t, int w, int h, uint64_t epoch)
    : tex_(t), w_(w), h_(h), epoch_(epoch), serial_(nextSerial()) {}

Texture::~Texture() {
    if (tex_ && Renderer::alive(epoch_)) SDL_DestroyTexture(tex_);
}

uint64_t Texture::nextSerial() {
    static uint64_t n = 0;
    return ++n;
}

}  // namespace qe
