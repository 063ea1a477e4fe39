#include "engine/draw/picture_decode.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
// libjpeg's header needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace qe {

namespace {

// Why a picture of w x h pixels is not decoded, into `why`; false if it is.
bool tooLarge(unsigned long w, unsigned long h, char* why, size_t room) {
    if (w <= kMaxPictureSide && h <= kMaxPictureSide &&
        static_cast<unsigned long long>(w) * h <= kMaxPicturePixels)
        return false;
    std::snprintf(why, room, "the picture is %lu x %lu pixels, larger than the game decodes", w, h);
    return true;
}

// ---- PNG -------------------------------------------------------------------

// What libpng reads from, and why it stopped.
struct PngSource {
    const unsigned char* at;
    size_t left;
    char why[200];
};

[[noreturn]] void pngFailed(png_structp png, png_const_charp message) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->why, sizeof src->why, "PNG: %s", message);
    png_longjmp(png, 1);
}

void pngWarned(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > src->left) png_error(png, "the file ends early");
    std::memcpy(out, src->at, n);
    src->at += n;
    src->left -= n;
}

// The same transforms, in the same order, as SDL_image's loader. Nothing here
// may need destroying when libpng jumps back out of it: `rows` and `surface`
// belong to the caller, who lets go of them.
bool readPng(png_structp png, png_infop info, std::vector<png_bytep>& rows, SDL_Surface*& surface) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
    char large[100];
    if (tooLarge(w, h, large, sizeof large)) png_error(png, large);
    png_set_strip_16(png);
    png_set_interlace_handling(png);
    png_set_packing(png);
    if (type == PNG_COLOR_TYPE_GRAY) png_set_expand(png);
    // One fully transparent palette entry, all others opaque, or one
    // transparent colour: a colour key. Any other transparency: alpha.
    int key = -1;
    png_color_16p keyColour = nullptr;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_bytep alpha = nullptr;
        int count = 0;
        png_get_tRNS(png, info, &alpha, &count, &keyColour);
        if (type == PNG_COLOR_TYPE_PALETTE) {
            int clear = -1, i = 0;
            for (; i < count; ++i) {
                if (alpha[i] == 0 && clear < 0) {
                    clear = i;
                } else if (alpha[i] != 255) {
                    break;
                }
            }
            if (i == count)
                key = clear;
            else
                png_set_expand(png);
        } else if (type == PNG_COLOR_TYPE_GRAY) {
            png_set_gray_to_rgb(png);  // expanded to grey and alpha, then to RGBA
        } else {
            key = 0;  // the colour is mapped once the surface is made
        }
    }
    if (type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);

    const int channels = png_get_channels(png, info);
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (channels == 3)
        format = SDL_PIXELFORMAT_RGB24;
    else if (channels == 4)
        format = SDL_PIXELFORMAT_RGBA32;
    else if (depth * channels == 8)
        format = SDL_PIXELFORMAT_INDEX8;
    else
        png_error(png, "unsupported pixel layout");
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h),
                                             SDL_BITSPERPIXEL(format), format);
    if (!surface) png_error(png, SDL_GetError());
    if (key >= 0) {
        if (type != PNG_COLOR_TYPE_PALETTE)
            key = static_cast<int>(SDL_MapRGB(surface->format, static_cast<Uint8>(keyColour->red),
                                              static_cast<Uint8>(keyColour->green),
                                              static_cast<Uint8>(keyColour->blue)));
        SDL_SetColorKey(surface, SDL_TRUE, static_cast<Uint32>(key));
    }
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
    png_read_image(png, rows.data());

    if (SDL_Palette* palette = surface->format->palette) {
        if (type == PNG_COLOR_TYPE_GRAY) {
            palette->ncolors = 256;
            for (int i = 0; i < 256; ++i) {
                const auto v = static_cast<Uint8>(i);
                palette->colors[i] = {v, v, v, 255};
            }
        } else {
            png_colorp entries = nullptr;
            int count = 0;
            png_get_PLTE(png, info, &entries, &count);
            if (count > 0) {
                palette->ncolors = count;
                for (int i = 0; i < count; ++i)
                    palette->colors[i] = {entries[i].red, entries[i].green, entries[i].blue, 255};
            }
        }
    }
    return true;
}

SDL_Surface* decodePng(const unsigned char* bytes, size_t size, std::string& why) {
    PngSource src{bytes, size, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, pngFailed, pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        why = "PNG: out of memory";
        return nullptr;
    }
    png_set_read_fn(png, &src, pngRead);
    // Only IHDR, PLTE, tRNS, IDAT and IEND make the picture; every other chunk
    // is skipped unread. libpng would allocate what a text or profile chunk
    // claims to hold (up to 2 GB) before reading it, so a damaged file of a
    // few bytes could ask for gigabytes.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    std::vector<png_bytep> rows;
    SDL_Surface* surface = nullptr;
    const bool read = readPng(png, info, rows, surface);
    png_destroy_read_struct(&png, &info, nullptr);
    if (read) return surface;
    if (surface) SDL_FreeSurface(surface);
    why = src.why;
    return nullptr;
}

// ---- JPEG ------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr mgr;  // first: libjpeg's pointer to it is a pointer to this
    std::jmp_buf back;
    char why[JMSG_LENGTH_MAX];
    bool endedEarly;
};

[[noreturn]] void jpegFailed(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    cinfo->err->format_message(cinfo, errors->why);
    std::longjmp(errors->back, 1);
}

// Nothing is printed. The one warning heeded: the scan's data ran out before
// the picture did (a file cut short), whose rows past that point would be
// made up.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    ++cinfo->err->num_warnings;
    if (cinfo->err->msg_code == JWRN_HIT_MARKER)
        reinterpret_cast<JpegErrors*>(cinfo->err)->endedEarly = true;
}

// A progressive JPEG refines its picture over several scans (ten from
// libjpeg's own encoder), each a pass over every block of the picture. A few
// bytes make one more scan, so a damaged file of many could keep the decoder
// busy for minutes; past this many it is refused.
constexpr int kMaxJpegScans = 100;

// Told by libjpeg as it reads: stops at the scan past the limit.
void jpegProgress(j_common_ptr cinfo) {
    const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scan <= kMaxJpegScans) return;
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->why, sizeof errors->why, "the picture has more than %d scans",
                  kMaxJpegScans);
    std::longjmp(errors->back, 1);
}

SDL_Surface* decodeJpeg(const unsigned char* bytes, size_t size, std::string& why) {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFailed;
    errors.mgr.emit_message = jpegMessage;
    errors.why[0] = '\0';
    errors.endedEarly = false;
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&cinfo);
        if (surface) SDL_FreeSurface(surface);
        why = std::string("JPEG: ") + errors.why;
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = jpegProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (tooLarge(cinfo.image_width, cinfo.image_height, errors.why, sizeof errors.why))
        std::longjmp(errors.back, 1);
    // As SDL_image decodes: four channels taken raw, anything else as RGB,
    // with libjpeg's own choice of transform and upsampling.
    const bool inks = cinfo.num_components == 4;
    cinfo.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    cinfo.quantize_colors = FALSE;
    jpeg_calc_output_dimensions(&cinfo);
    const Uint32 format = inks ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB24;
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(cinfo.output_width),
                                             static_cast<int>(cinfo.output_height),
                                             SDL_BITSPERPIXEL(format), format);
    if (!surface) {
        std::snprintf(errors.why, sizeof errors.why, "%s", SDL_GetError());
        std::longjmp(errors.back, 1);
    }
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) +
                       static_cast<size_t>(cinfo.output_scanline) * surface->pitch;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (errors.endedEarly) {
        SDL_FreeSurface(surface);
        why = "JPEG: the picture's data ends early";
        return nullptr;
    }
    return surface;
}

}  // namespace

SDL_Surface* decodePicture(const unsigned char* bytes, size_t size, std::string& why) {
    static const unsigned char png[4] = {0x89, 'P', 'N', 'G'};
    if (size >= 4 && std::memcmp(bytes, png, 4) == 0) return decodePng(bytes, size, why);
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return decodeJpeg(bytes, size, why);
    why = size == 0 ? "the file is empty" : "neither a PNG nor a JPEG";
    return nullptr;
}

SDL_Surface* decodePictureFile(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read the file";
        return nullptr;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    return decodePicture(bytes, why);
}

}  // namespace qe
