// Fuzz target: any bytes as a picture file, read the way the image cache reads
// one: its size and opacity from the header, then decoded. Decoding gives a
// surface or a reason, never both; every row of a surface is there to read.
// A PNG's chunks carry checksums, which nearly every change to the bytes
// breaks; so a PNG is decoded again with its checksums made right, as a file
// damaged before it was written would be, to reach what lies past them.
#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/draw/image.h"
#include "engine/draw/picture_decode.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "picture fuzz: %s\n", what);
    std::abort();
}

// Each chunk's checksum made right, up to the first chunk that overruns the
// bytes; false if they are not a PNG or none needed it.
bool withRightChecksums(std::vector<unsigned char>& b) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(png, png + 8, b.begin())) return false;
    bool changed = false;
    for (size_t i = 8; i + 12 <= b.size();) {
        const size_t len =
            size_t{b[i]} << 24 | size_t{b[i + 1]} << 16 | size_t{b[i + 2]} << 8 | size_t{b[i + 3]};
        if (len > b.size() - i - 12) break;
        const uLong crc = crc32(0, b.data() + i + 4, static_cast<uInt>(len + 4));
        unsigned char* at = b.data() + i + 8 + len;
        const unsigned char right[4] = {
            static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
            static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
        if (!std::equal(right, right + 4, at)) {
            std::copy(right, right + 4, at);
            changed = true;
        }
        i += 12 + len;
    }
    return changed;
}

void decode(const std::vector<unsigned char>& bytes) {
    std::string why;
    SDL_Surface* s = qe::decodePicture(bytes, why);
    require((s == nullptr) == !why.empty(), "a reason is given exactly when decoding fails");
    if (!s) return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    int w = 0, h = 0;
    (void)qe::pictureSize(bytes, w, h);
    (void)qe::pictureHasNoAlpha(bytes);

    decode(bytes);
    std::vector<unsigned char> mended = bytes;
    if (withRightChecksums(mended)) {
        (void)qe::pictureSize(mended, w, h);
        (void)qe::pictureHasNoAlpha(mended);
        decode(mended);
    }
    return 0;
}
