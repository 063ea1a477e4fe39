#pragma once
// Shrinking pictures well: each new pixel is the average of the ones it
// covers, weighted by their alpha so that transparent edges stay clean. And
// stretching them smoothly.

#include <cstdint>

struct SDL_Surface;

namespace qe {

// A new ARGB8888 surface of w x h (each no larger than the source's); null on failure.
SDL_Surface* shrinkPicture(SDL_Surface* src, int w, int h);

// Stretches sw x sh pixels (0xAARRGGBB, rows sw apart) to dw x dh into `dst`
// (rows dw apart), each new pixel mixed from the four nearest.
void stretchLinear(const uint32_t* src, int sw, int sh, uint32_t* dst, int dw, int dh);

}  // namespace qe
