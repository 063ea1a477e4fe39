/*
 * Re-encodes a PNG held in memory: libpng decodes it to rows, and the same rows go into a new file
 * with the Sub filter and the strongest compression. Reader and readBytes stand in for an input
 * file. An error inside libpng jumps back to the setjmp set for the struct at work, where both
 * sides' structs are freed as far as they exist and fail turns the error into an exception.
 */
#include "assetgen/png_pack.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

struct Reader {
    const std::vector<std::uint8_t>* bytes;
    size_t at = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in writeQuickPng, so the copy below is not
    // reached when too few bytes are left.
    if (r->at + n > r->bytes->size()) png_error(png, "the picture ends early");
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

}  // namespace

void writeQuickPng(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path) {
    // Read whole, untransformed: the rows as the file holds them.
    png_structp in = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop inInfo = in ? png_create_info_struct(in) : nullptr;
    if (!inInfo) fail("cannot start reading a PNG");
    Reader reader{&bytes};
    if (setjmp(png_jmpbuf(in))) {
        png_destroy_read_struct(&in, &inInfo, nullptr);
        fail("cannot read the PNG made for " + path.string());
    }
    png_set_read_fn(in, &reader, readBytes);
    png_read_png(in, inInfo, PNG_TRANSFORM_IDENTITY, nullptr);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0, compression = 0, filter = 0;
    png_get_IHDR(in, inInfo, &w, &h, &depth, &colour, &interlace, &compression, &filter);
    // The rows belong to inInfo, so the read struct has to outlive png_write_png and is destroyed
    // only after it.
    png_bytepp rows = png_get_rows(in, inInfo);

    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    png_structp out = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop outInfo = out ? png_create_info_struct(out) : nullptr;
    if (!file || !outInfo) {
        png_destroy_read_struct(&in, &inInfo, nullptr);
        if (out) png_destroy_write_struct(&out, nullptr);
        fail("cannot write " + path.string());
    }
    if (setjmp(png_jmpbuf(out))) {
        png_destroy_write_struct(&out, &outInfo);
        png_destroy_read_struct(&in, &inInfo, nullptr);
        fail("cannot write " + path.string());
    }
    png_init_io(out, file.get());
    png_set_IHDR(out, outInfo, w, h, depth, colour, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int n = 0;
        if (png_get_PLTE(in, inInfo, &palette, &n)) png_set_PLTE(out, outInfo, palette, n);
    }
    png_bytep alpha = nullptr;
    int nAlpha = 0;
    png_color_16p key = nullptr;
    // A palette picture has a list of alphas here, a grey or RGB one a single key colour; passing
    // both on keeps either kind.
    if (png_get_tRNS(in, inInfo, &alpha, &nAlpha, &key))
        png_set_tRNS(out, outInfo, alpha, nAlpha, key);
    png_set_filter(out, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(out, 9);
    png_set_rows(out, outInfo, rows);
    png_write_png(out, outInfo, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&out, &outInfo);
    png_destroy_read_struct(&in, &inInfo, nullptr);
    // The unique_ptr drops what fclose returns, so a failure to write the last buffered bytes has
    // to be caught here.
    if (std::fflush(file.get()) != 0) fail("cannot write " + path.string());
}

}  // namespace assetgen
