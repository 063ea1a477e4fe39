#pragma once
// Shrinking pictures well: each new pixel is the average of the ones it
// covers, weighted by their alpha so that transparent edges stay clean.

struct SDL_Surface;

namespace qe {

// A new ARGB8888 surface of w x h (each no larger than the source's); null on failure.
SDL_Surface* shrinkPicture(SDL_Surface* src, int w, int h);

}  // namespace qe
