#pragma once
// PNG and JPEG files, the only pictures the game reads, decoded into SDL
// surfaces with libpng and libjpeg. Each kind of file comes out in the pixel
// format and with the very pixels SDL_image 2.6 gave it, so that nothing drawn
// from them changes:
//   PNG, colour                       RGB24; one transparent colour: a colour key
//   PNG, colour with alpha            RGBA32
//   PNG, grey with alpha              RGBA32, the grey in red, green and blue
//   PNG, grey                         INDEX8 under a 256-step grey palette
//   PNG, palette                      INDEX8 under the file's palette; one fully
//                                     transparent entry, all others opaque: a
//                                     colour key; any other transparency: RGBA32
//   PNG, 16 bits a channel            as at 8, each channel's low byte dropped
//   PNG, under 8 bits a pixel         as at 8, greys spread over 0 to 255
//   JPEG, grey or colour              RGB24, libjpeg's default transform and
//                                     smooth chroma upsampling
//   JPEG, four channels (CMYK)        ARGB8888 holding the four channels raw
// Two kinds differ on purpose. A grey PNG with one transparent grey comes out
// as RGBA32, that grey see-through (SDL_image packed its grey and alpha into
// RGB565 colours). A JPEG whose data ends before the picture does fails
// (SDL_image made up the missing rows); one lacking only its end marker is
// whole and decodes.
// A picture larger than any the game draws is refused from its header, before
// anything is allocated: a damaged file of a few bytes may claim any size, and
// must not make the game ask for gigabytes.

#include <cstddef>
#include <string>
#include <vector>

struct SDL_Surface;

namespace qe {

// The largest picture decoded: at most this many pixels a side, and in all
// (256 MiB as RGBA). The game's largest pictures are a few megapixels.
inline constexpr unsigned long kMaxPictureSide = 16384;
inline constexpr unsigned long long kMaxPicturePixels = 64ull << 20;

// A new surface from a whole file's bytes; null, with the reason in `why`, when
// they are not a PNG or JPEG that decodes, are larger than the limits above,
// or a JPEG's data ends early. Safe on any thread.
SDL_Surface* decodePicture(const unsigned char* bytes, size_t size, std::string& why);
inline SDL_Surface* decodePicture(const std::vector<unsigned char>& bytes, std::string& why) {
    return decodePicture(bytes.data(), bytes.size(), why);
}
// The same from a file.
SDL_Surface* decodePictureFile(const std::string& path, std::string& why);

}  // namespace qe
