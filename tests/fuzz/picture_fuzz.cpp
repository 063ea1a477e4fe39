// Fuzz target: any bytes as a picture file, read the way the image cache reads
// one: its size and opacity from the header, then decoded. Decoding gives a
// surface or a reason, never both; every row of a surface is there to read.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/picture_decode.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "picture fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    int w = 0, h = 0;
    (void)qe::pictureSize(bytes, w, h);
    (void)qe::pictureHasNoAlpha(bytes);

    std::string why;
    SDL_Surface* s = qe::decodePicture(bytes, why);
    require((s == nullptr) == !why.empty(), "a reason is given exactly when decoding fails");
    if (!s) return 0;
    require(s->w > 0 && s->h > 0 && s->pixels, "a decoded picture has pixels");
    require(static_cast<unsigned long long>(s->w) * static_cast<unsigned long long>(s->h) <=
                qe::kMaxPicturePixels,
            "a decoded picture is larger than the limit");
    // The first and last byte of every row, so that a wrong pitch or height
    // reads out of the surface and the sanitizer stops there.
    const auto* px = static_cast<const unsigned char*>(s->pixels);
    const int rowBytes = s->w * s->format->BytesPerPixel;
    unsigned sum = 0;
    for (int y = 0; y < s->h; ++y) {
        const unsigned char* row = px + static_cast<std::ptrdiff_t>(y) * s->pitch;
        sum += row[0] + row[rowBytes - 1];
    }
    // Kept, so that the reads are not optimised away.
    static volatile unsigned seen;
    seen = seen + sum;
    SDL_FreeSurface(s);
    return 0;
}
