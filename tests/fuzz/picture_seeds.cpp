// Writes the picture fuzzer's seeds into the folder named on the command line:
// one tiny PNG or JPEG of each kind the decoder reads, a few pixels each, so
// that the fuzzer starts from every path of the decoder.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;

// Three columns are fewer than a byte holds at 1 or 2 bits a pixel, so those rows end in padding
// bits. They also leave the interlace pass that starts at column 4 empty.
constexpr int W = 3, H = 5;

// A sample of channel k at x, y: a little of everything, the same each build.
int sample(int x, int y, int k, int top) {
    // The remainder keeps the value within 0 to top. At x 2, y 1, channel 1 with top 255 the sum
    // is 194 + 61 + 43 + 34 = 332, which gives 76.
    return (x * 97 + y * 61 + k * 43 + x * y * 17) % (top + 1);
}

// The type and depth must be a pair that PNG allows. False means that the file could not be
// opened, written or closed; a partly written one is left in place.
bool writePng(const fs::path& file, int type, int depth, bool interlaced, int transparency) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, with setjmp now returning non-zero, so this
    // must be set before the calls that write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, W, H, depth, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int top = (1 << depth) - 1;
    // Zero entries also serves below as the sign that there is no palette. A depth of 2 gives 4
    // entries and a depth of 8 gives 6, which is as many as the alpha table holds.
    const int entries = type == PNG_COLOR_TYPE_PALETTE ? std::min(top + 1, 6) : 0;
    std::vector<png_color> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back({static_cast<png_byte>(i * 40), static_cast<png_byte>(250 - i * 30),
                           static_cast<png_byte>(i * i * 7)});
    if (entries) png_set_PLTE(png, info, palette.data(), entries);
    // A palette: entry 1 clear and entry 2 half seen; grey or colour: the
    // first pixel's value clear.
    png_byte alpha[6] = {255, 0, 128, 255, 255, 255};
    // The fields are palette index, red, green, blue and grey; libpng takes the ones that suit the
    // picture's type. At 8 bits the colour is 0, 43, 86, exactly what the loop below stores at 0,
    // 0.
    png_color_16 clear{0, static_cast<png_uint_16>(sample(0, 0, 0, top)),
                       static_cast<png_uint_16>(sample(0, 0, 1, top)),
                       static_cast<png_uint_16>(sample(0, 0, 2, top)),
                       static_cast<png_uint_16>(sample(0, 0, 0, top))};
    if (transparency && entries) png_set_tRNS(png, info, alpha, entries, nullptr);
    if (transparency && !entries) png_set_tRNS(png, info, nullptr, 0, &clear);
    const int channels = type == PNG_COLOR_TYPE_RGB          ? 3
                         : type == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                             : 1;
    // A palette picture's samples are indexes, so they must stay below the number of entries: 0 to
    // 5 at 8 bits, not 0 to 255.
    const int limit = entries ? entries - 1 : top;
    // Bits are rounded up to whole bytes: 3 grey pixels at 1 bit take 1 byte, 3 colour pixels at
    // 16 bits take 18. The rows start at zero, which the OR below relies on.
    std::vector<std::vector<png_byte>> rows(H,
                                            std::vector<png_byte>((W * channels * depth + 7) / 8));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < H; ++y) {
        size_t bit = 0;
        for (int x = 0; x < W; ++x)
            for (int k = 0; k < channels; ++k) {
                const int v = sample(x, y, k, limit);
                auto& row = rows[static_cast<size_t>(y)];
                // PNG stores 16-bit samples high byte first.
                if (depth == 16) {
                    row[bit / 8] = static_cast<png_byte>(v >> 8);
                    row[bit / 8 + 1] = static_cast<png_byte>(v);
                } else {
                    // The leftmost pixel takes the highest bits. At depth 2 the second pixel
                    // starts at bit 2 and is shifted by 8 - 2 - 2 = 4; at depth 8 the shift is 0.
                    row[bit / 8] |= static_cast<png_byte>(v << (8 - depth - bit % 8));
                }
                bit += static_cast<size_t>(depth);
            }
        pointers.push_back(rows[static_cast<size_t>(y)].data());
    }
    // libpng keeps these pointers rather than copying the rows, so both vectors must live until
    // the picture is written.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may only reach the disk here, so a full disk can first show as a failed
    // close.
    return std::fclose(out) == 0;
}

bool writeJpeg(const fs::path& file, int components, bool progressive) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct c;
    jpeg_error_mgr errors;
    // The error handler must be in place before the compressor is created, as creating it can
    // already fail.
    c.err = jpeg_std_error(&errors);  // a failure ends the program, saying why
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = W;
    c.image_height = H;
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on the input colour space, so that is set first; quality and progression
    // come after, or the defaults would overwrite them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 80, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(W * components));
    // The compressor must be given all H rows before it is finished; stopping short is an error.
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            for (int k = 0; k < components; ++k)
                row[static_cast<size_t>(x * components + k)] =
                    static_cast<JSAMPLE>(sample(x, y, k, 255));
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(out) == 0;
}

// A copy of a PNG with a text chunk after its header whose length claims
// 2 GB, of which a few bytes are there: a damaged file the decoder once
// allocated that much for.
bool writeHugeText(const fs::path& from, const fs::path& file) {
    std::ifstream in(from, std::ios::binary);
    std::vector<char> b{std::istreambuf_iterator<char>(in), {}};
    // The 8-byte signature and the 25-byte header chunk (length 4, type 4, data 13, checksum 4)
    // make 33 bytes. A missing source reads as empty and fails here too.
    if (b.size() < 33) return false;
    // The length is 0x7FFFFFFF, the largest PNG allows, high byte first. A braced list adds no
    // closing zero, so exactly 13 bytes go in.
    const char chunk[] = {'\x7F', '\xFF', '\xFF', '\xFF', 't', 'E', 'X',
                          't',    'T',    'i',    't',    'l', 'e'};
    b.insert(b.begin() + 33, std::begin(chunk), std::end(chunk));
    std::ofstream out(file, std::ios::binary);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    // Flushing brings out a write error before the result is returned; a file that never opened
    // also gives false.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    constexpr int Grey = PNG_COLOR_TYPE_GRAY, Rgb = PNG_COLOR_TYPE_RGB,
                  Pal = PNG_COLOR_TYPE_PALETTE, GreyA = PNG_COLOR_TYPE_GRAY_ALPHA,
                  Rgba = PNG_COLOR_TYPE_RGB_ALPHA;
    // The chain stops at the first failure, leaving later seeds unwritten. The order matters for
    // the text seed, which is made from the finished colour.png.
    const bool ok = writePng(folder / "colour.png", Rgb, 8, false, 0) &&
                    writePng(folder / "colour_alpha.png", Rgba, 8, false, 0) &&
                    writePng(folder / "colour_one_clear.png", Rgb, 8, false, 1) &&
                    writePng(folder / "colour_16bit.png", Rgb, 16, false, 0) &&
                    writePng(folder / "colour_alpha_interlaced.png", Rgba, 8, true, 0) &&
                    writePng(folder / "palette_clear.png", Pal, 8, false, 1) &&
                    writePng(folder / "palette_2bit.png", Pal, 2, true, 0) &&
                    writePng(folder / "grey.png", Grey, 8, false, 0) &&
                    writePng(folder / "grey_1bit_one_clear.png", Grey, 1, false, 1) &&
                    writePng(folder / "grey_16bit.png", Grey, 16, false, 0) &&
                    writePng(folder / "grey_alpha.png", GreyA, 8, false, 0) &&
                    writeHugeText(folder / "colour.png", folder / "text_claiming_2gb.png") &&
                    writeJpeg(folder / "baseline.jpg", 3, false) &&
                    writeJpeg(folder / "progressive.jpg", 3, true) &&
                    writeJpeg(folder / "grey.jpg", 1, false) &&
                    writeJpeg(folder / "inks.jpg", 4, false);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write the seeds into %s\n", argv[0], folder.c_str());
        return 1;
    }
    return 0;
}
