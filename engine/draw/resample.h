#pragma once
// Shrinking pictures well, once, as they are decoded at the size they are
// drawn: each new pixel is the average of the ones it covers, weighted by
// their alpha so that transparent edges stay clean (SDL's own scaling mixes
// straight alpha and darkens them).

#include <cstdint>

struct SDL_Surface;

namespace qe {

// A new ARGB8888 surface of w x h (each no larger than the source's); null on failure.
SDL_Surface* shrinkPicture(SDL_Surface* src, int w, int h);

}  // namespace qe
