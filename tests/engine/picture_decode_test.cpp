// Decoding PNG and JPEG files: each kind comes out in the pixel format and with
// the pixels SDL_image gave it, so that nothing the game draws changes, and
// damaged or cut-short bytes fail with a reason instead of a picture.
#include "engine/draw/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/draw/image.h"
// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

using Bytes = std::vector<unsigned char>;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface ours(const Bytes& bytes, std::string* whyOut = nullptr) {
    std::string why;
    Surface s(qe::decodePicture(bytes, why));
    EXPECT_EQ(s == nullptr, !why.empty()) << "a reason exactly when it fails: " << why;
    if (whyOut) *whyOut = why;
    return s;
}

Surface sdlImage(const Bytes& bytes) {
    return Surface(
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
}

// Same format, size, colour key, palette and pixels.
void expectSame(const SDL_Surface* got, const SDL_Surface* want) {
    ASSERT_TRUE(got && want);
    ASSERT_EQ(SDL_GetPixelFormatName(got->format->format),
              std::string(SDL_GetPixelFormatName(want->format->format)));
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    Uint32 gotKey = 0, wantKey = 0;
    const bool gotKeyed = SDL_GetColorKey(const_cast<SDL_Surface*>(got), &gotKey) == 0;
    EXPECT_EQ(gotKeyed, SDL_GetColorKey(const_cast<SDL_Surface*>(want), &wantKey) == 0);
    EXPECT_EQ(gotKey, wantKey);
    if (want->format->palette) {
        const SDL_Palette& g = *got->format->palette;
        const SDL_Palette& w = *want->format->palette;
        ASSERT_EQ(g.ncolors, w.ncolors);
        for (int i = 0; i < w.ncolors; ++i)
            EXPECT_EQ(std::memcmp(&g.colors[i], &w.colors[i], sizeof(SDL_Color)), 0)
                << "entry " << i;
    }
    const size_t rowBytes = static_cast<size_t>(want->w) * want->format->BytesPerPixel;
    for (int y = 0; y < want->h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(got->pixels) + y * got->pitch,
                              static_cast<const Uint8*>(want->pixels) + y * want->pitch, rowBytes),
                  0)
            << "row " << y;
}

// ---- Files written for the cases -------------------------------------------

void appendBytes(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void flushNothing(png_structp) {}

// A PNG of noise in the given colour type and bit depth. `transparency`: for a
// palette, 0 none, 1 one fully transparent entry, 2 two of them, 3 one half
// transparent; for grey or colour, 1 makes one grey or colour transparent
// (and puts it in the picture).
Bytes writePng(int type, int depth, int transparency, bool interlaced, int w = 29, int h = 17) {
    std::minstd_rand noise(static_cast<unsigned>(type * 100 + depth));
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, w, h, depth, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int top = (1 << depth) - 1;
    const int entries = type == PNG_COLOR_TYPE_PALETTE ? std::min(top + 1, 100) : 0;
    std::vector<png_color> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back({static_cast<png_byte>(noise()), static_cast<png_byte>(noise()),
                           static_cast<png_byte>(noise())});
    if (entries) png_set_PLTE(png, info, palette.data(), entries);
    png_byte alpha[256];
    std::fill(std::begin(alpha), std::end(alpha), png_byte{255});
    png_color_16 clear{0, static_cast<png_uint_16>(0x1234 & top),
                       static_cast<png_uint_16>(0x0056 & top),
                       static_cast<png_uint_16>(0x0078 & top), static_cast<png_uint_16>(3 & top)};
    if (transparency && type == PNG_COLOR_TYPE_PALETTE) {
        if (transparency == 1) alpha[1] = 0;
        if (transparency == 2) alpha[0] = alpha[1] = 0;
        if (transparency == 3) alpha[1] = 128;
        png_set_tRNS(png, info, alpha, entries, nullptr);
    } else if (transparency) {
        png_set_tRNS(png, info, nullptr, 0, &clear);
    }
    const int channels = type == PNG_COLOR_TYPE_RGB          ? 3
                         : type == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                             : 1;
    const int limit = entries ? entries : top + 1;
    std::vector<Bytes> rows(static_cast<size_t>(h),
                            Bytes((static_cast<size_t>(w) * channels * depth + 7) / 8));
    for (int y = 0; y < h; ++y) {
        std::vector<int> samples(static_cast<size_t>(w) * channels);
        for (int& v : samples) v = static_cast<int>(noise() % static_cast<unsigned>(limit));
        if (transparency && !entries && y % 3 == 0) {
            if (type == PNG_COLOR_TYPE_GRAY) samples[0] = clear.gray;
            if (type == PNG_COLOR_TYPE_RGB)
                samples[0] = clear.red, samples[1] = clear.green, samples[2] = clear.blue;
        }
        size_t bit = 0;
        for (int v : samples) {
            Bytes& row = rows[static_cast<size_t>(y)];
            if (depth == 16) {
                row[bit / 8] = static_cast<unsigned char>(v >> 8);
                row[bit / 8 + 1] = static_cast<unsigned char>(v);
            } else {
                row[bit / 8] |= static_cast<unsigned char>(v << (8 - depth - bit % 8));
            }
            bit += static_cast<size_t>(depth);
        }
    }
    std::vector<png_bytep> pointers;
    for (Bytes& r : rows) pointers.push_back(r.data());
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG of a noisy gradient with `components` channels (1 grey, 3 colour,
// 4 inks), chroma sampled h x v, optionally progressive.
Bytes writeJpeg(int components, int h0, int v0, bool progressive, int w = 61, int h = 45) {
    std::minstd_rand noise(static_cast<unsigned>(components * 10 + h0 + v0));
    jpeg_compress_struct c;
    jpeg_error_mgr errors;
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 88, TRUE);
    c.comp_info[0].h_samp_factor = h0;
    c.comp_info[0].v_samp_factor = v0;
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    Bytes row(static_cast<size_t>(w) * components);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < components; ++k)
                row[static_cast<size_t>(x * components + k)] = static_cast<unsigned char>(
                    x * 4 + y * 3 + k * 70 + static_cast<int>(noise() % 30));
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    Bytes out(mem, mem + size);
    std::free(mem);
    return out;
}

// A JPEG as the asset generator writes the gallery's: SDL_image's writer.
Bytes writeGalleryJpeg(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    std::minstd_rand noise(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x)
            static_cast<Uint8*>(s->pixels)[y * s->pitch + x] =
                static_cast<Uint8>(x / 3 + y * (x % 3) + static_cast<int>(noise() % 40));
    Bytes bytes(static_cast<size_t>(w) * h * 3 + 65536);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(IMG_SaveJPG_RW(s.get(), out, 0, 85), 0) << IMG_GetError();
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return bytes;
}

Bytes readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// ---- The cases -------------------------------------------------------------

struct Kind {
    const char* name;
    Bytes bytes;
    Uint32 format;  // what it comes out as
    bool keyed;     // with a colour key
};

std::vector<Kind> kinds() {
    constexpr int Grey = PNG_COLOR_TYPE_GRAY, Rgb = PNG_COLOR_TYPE_RGB,
                  Pal = PNG_COLOR_TYPE_PALETTE, GreyA = PNG_COLOR_TYPE_GRAY_ALPHA,
                  Rgba = PNG_COLOR_TYPE_RGB_ALPHA;
    constexpr Uint32 RGB24 = SDL_PIXELFORMAT_RGB24, RGBA32 = SDL_PIXELFORMAT_RGBA32,
                     INDEX8 = SDL_PIXELFORMAT_INDEX8;
    return {
        // What the game ships: colour and colour-with-alpha PNGs, JPEG photographs.
        {"colour PNG", writePng(Rgb, 8, 0, false), RGB24, false},
        {"colour PNG with alpha", writePng(Rgba, 8, 0, false), RGBA32, false},
        {"gallery JPEG", writeGalleryJpeg(320, 200), RGB24, false},
        // Every other kind libpng and libjpeg read.
        {"interlaced colour PNG with alpha", writePng(Rgba, 8, 0, true), RGBA32, false},
        {"16-bit colour PNG", writePng(Rgb, 16, 0, false), RGB24, false},
        {"16-bit colour PNG with alpha", writePng(Rgba, 16, 0, true), RGBA32, false},
        {"colour PNG, one colour transparent", writePng(Rgb, 8, 1, false), RGB24, true},
        {"16-bit colour PNG, one colour transparent", writePng(Rgb, 16, 1, false), RGB24, true},
        {"grey PNG", writePng(Grey, 8, 0, false), INDEX8, false},
        {"2-bit grey PNG", writePng(Grey, 2, 0, true), INDEX8, false},
        {"16-bit grey PNG", writePng(Grey, 16, 0, false), INDEX8, false},
        {"grey PNG with alpha", writePng(GreyA, 8, 0, false), RGBA32, false},
        {"16-bit grey PNG with alpha", writePng(GreyA, 16, 0, false), RGBA32, false},
        {"palette PNG", writePng(Pal, 8, 0, false), INDEX8, false},
        {"4-bit palette PNG", writePng(Pal, 4, 0, true), INDEX8, false},
        {"palette PNG, one entry transparent", writePng(Pal, 8, 1, false), INDEX8, true},
        {"palette PNG, two entries transparent", writePng(Pal, 8, 2, false), RGBA32, false},
        {"palette PNG, one entry half transparent", writePng(Pal, 1, 3, false), RGBA32, false},
        {"JPEG, chroma at full size", writeJpeg(3, 1, 1, false), RGB24, false},
        {"JPEG, chroma halved across", writeJpeg(3, 2, 1, false), RGB24, false},
        {"progressive JPEG", writeJpeg(3, 2, 2, true, 1280, 800), RGB24, false},
        {"grey JPEG", writeJpeg(1, 1, 1, false), RGB24, false},
        {"CMYK JPEG", writeJpeg(4, 1, 1, false), SDL_PIXELFORMAT_ARGB8888, false},
    };
}

TEST(PictureDecode, EachKindComesOutAsSdlImageGaveIt) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Surface got = ours(k.bytes);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->format->format, k.format) << SDL_GetPixelFormatName(got->format->format);
        EXPECT_EQ(SDL_HasColorKey(got.get()) == SDL_TRUE, k.keyed);
        expectSame(got.get(), sdlImage(k.bytes).get());
    }
}

// SDL_image packs a grey PNG's transparent grey into 16-bit RGB565, mixing
// grey and alpha into colours; it comes out as grey with alpha instead.
TEST(PictureDecode, AGreyPngWithATransparentGreyHasAlpha) {
    for (int depth : {1, 2, 8}) {
        SCOPED_TRACE(depth);
        Surface got = ours(writePng(PNG_COLOR_TYPE_GRAY, depth, 1, false));
        ASSERT_TRUE(got);
        ASSERT_EQ(got->format->format, SDL_PIXELFORMAT_RGBA32);
        // The same noise without the transparency: the greys it holds.
        Surface plain = ours(writePng(PNG_COLOR_TYPE_GRAY, depth, 0, false));
        ASSERT_TRUE(plain);
        const auto* px = static_cast<const Uint8*>(got->pixels);
        const auto* grey = static_cast<const Uint8*>(plain->pixels);
        const Uint8 clear = px[0];  // the transparent grey is put first in the row
        EXPECT_EQ(px[3], 0);
        int seen[2] = {0, 0};
        for (int x = 1; x < got->w; ++x) {
            SCOPED_TRACE(x);
            const Uint8* p = px + x * 4;
            EXPECT_EQ(p[0], grey[x]);
            EXPECT_EQ(p[1], grey[x]);
            EXPECT_EQ(p[2], grey[x]);
            EXPECT_EQ(p[3], grey[x] == clear ? 0 : 255);
            ++seen[p[3] == 255];
        }
        EXPECT_GT(seen[1], 0) << "some of it shows";
    }
}

// Every picture the game ships decodes exactly as it did with SDL_image.
TEST(PictureDecode, TheShippedPicturesComeOutAsBefore) {
    int pngs = 0, jpegs = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QUORRIN_ASSET_DIR)) {
        const auto ext = e.path().extension();
        if (ext != ".png" && ext != ".jpg") continue;
        SCOPED_TRACE(e.path().string());
        const Bytes bytes = readBytes(e.path());
        Surface got = ours(bytes);
        ASSERT_TRUE(got);
        // Opaque by its header (as the game takes it): no alpha to blend.
        EXPECT_EQ(got->format->format,
                  qe::pictureHasNoAlpha(bytes) ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
        expectSame(got.get(), sdlImage(bytes).get());
        ++(ext == ".png" ? pngs : jpegs);
    }
    EXPECT_GT(pngs, 0);
    EXPECT_GT(jpegs, 0);
}

// Cut short anywhere, damaged, or not a picture at all: null and a reason,
// never a crash or a picture made up past where the data stops.
TEST(PictureDecode, DamagedOrCutShortBytesFailWithAReason) {
    const Bytes png = writePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, false, 300, 200);
    const Bytes jpeg = writeGalleryJpeg(300, 200);
    const Bytes progressive = writeJpeg(3, 2, 2, true, 300, 200);
    auto cut = [](const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + n); };
    auto flipped = [](Bytes b, size_t at) {
        b[at] ^= 0x55;
        return b;
    };
    // After the header, a text chunk whose length says 2 GB, of which a few
    // bytes are there.
    auto hugeText = [](Bytes b) {
        const Bytes chunk{0x7F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't', 'T', 'i', 't', 'l', 'e', 0};
        b.insert(b.begin() + 33, chunk.begin(), chunk.end());
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
        {"text after a JPEG's first marker", {0xFF, 0xD8, 'n', 'o', 't', ' ', 'a', ' ', 'p'}},
        {"a PNG's signature alone", cut(png, 8)},
        {"a PNG cut in its header", cut(png, 20)},
        {"a PNG cut in its data", cut(png, png.size() / 2)},
        {"a PNG with a damaged header", flipped(png, 20)},
        {"a PNG with damaged data", flipped(png, png.size() / 2)},
        {"a PNG with a text chunk claiming 2 GB", hugeText(png)},
        {"a JPEG cut in its header", cut(jpeg, 100)},
        {"a JPEG cut in its data", cut(jpeg, jpeg.size() / 2)},
        {"a JPEG cut just before its last rows", cut(jpeg, jpeg.size() - 200)},
        {"a progressive JPEG cut in a scan", cut(progressive, progressive.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(ours(c.bytes, &why));
        EXPECT_FALSE(why.empty());
    }
    // A JPEG whole but for its end marker is whole: it decodes as before.
    const Bytes noEnd = cut(jpeg, jpeg.size() - 2);
    Surface got = ours(noEnd);
    ASSERT_TRUE(got);
    expectSame(got.get(), sdlImage(noEnd).get());
}

// The same bytes but for the size their header claims (a PNG's IHDR, with
// its checksum, or a JPEG's first frame header).
Bytes claiming(Bytes b, unsigned w, unsigned h) {
    auto put = [&](size_t at, unsigned v, int n) {
        for (int i = 0; i < n; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * (n - 1 - i)));
    };
    if (b[0] == 0x89) {
        put(16, w, 4), put(20, h, 4);
        put(29, static_cast<unsigned>(crc32(0, b.data() + 12, 17)), 4);
        return b;
    }
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            put(i + 5, h, 2), put(i + 7, w, 2);
            return b;
        }
    ADD_FAILURE() << "no frame header";
    return b;
}

// A damaged header can claim any size from a few bytes; a picture larger than
// the limits is refused before anything is allocated for it.
TEST(PictureDecode, APictureClaimingAHugeSizeIsRefused) {
    const Bytes png = writePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, false);
    const Bytes jpeg = writeJpeg(3, 2, 2, false);
    const Bytes progressive = writeJpeg(3, 2, 2, true);
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"a PNG of 40000 x 40000", claiming(png, 40000, 40000)},
        {"a PNG one pixel too wide", claiming(png, qe::kMaxPictureSide + 1, 2)},
        {"a PNG one pixel too tall", claiming(png, 2, qe::kMaxPictureSide + 1)},
        {"a PNG of too many pixels in all", claiming(png, 8193, 8193)},
        {"a JPEG of 65500 x 65500", claiming(jpeg, 65500, 65500)},
        {"a progressive JPEG one pixel too wide",
         claiming(progressive, qe::kMaxPictureSide + 1, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(ours(c.bytes, &why));
        EXPECT_NE(why.find("larger than the game decodes"), std::string::npos) << why;
    }
    // As wide as decodes.
    Surface wide = ours(writePng(PNG_COLOR_TYPE_RGB, 8, 0, false, qe::kMaxPictureSide, 2));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->w, static_cast<int>(qe::kMaxPictureSide));
}

// A grey progressive JPEG of 16 x 16 whose data is the same first scan of
// its DC coefficients (all zero), `scans` times over: a few bytes a scan.
Bytes scannedOver(int scans) {
    Bytes b{0xFF, 0xD8};
    auto segment = [&](unsigned char marker, Bytes body) {
        const size_t n = body.size() + 2;
        b.insert(b.end(),
                 {0xFF, marker, static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)});
        b.insert(b.end(), body.begin(), body.end());
    };
    Bytes table(65, 1);
    table[0] = 0;
    segment(0xDB, table);                             // quantisation, all ones
    segment(0xC2, {8, 0, 16, 0, 16, 1, 1, 0x11, 0});  // progressive, 16 x 16 grey
    segment(0xC4, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // one code: 0
    for (int i = 0; i < scans; ++i) {
        segment(0xDA, {1, 1, 0, 0, 0, 0});  // the DC coefficients, first pass
        b.push_back(0);                     // four blocks, each "no change"
    }
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// Each scan of a progressive JPEG is a pass over the whole picture, and costs
// its file a few bytes: a JPEG of more scans than any encoder makes is refused
// when it reaches them, before a damaged file can keep the decoder busy.
TEST(PictureDecode, AJpegOfTooManyScansIsRefused) {
    Surface most = ours(scannedOver(100));
    ASSERT_TRUE(most);
    EXPECT_EQ(most->w, 16);
    EXPECT_EQ(static_cast<const Uint8*>(most->pixels)[0], 128) << "all coefficients zero";
    std::string why;
    EXPECT_FALSE(ours(scannedOver(101), &why));
    EXPECT_EQ(why, "JPEG: the picture has more than 100 scans");
}

TEST(PictureDecode, FromAFileAsFromItsBytes) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("quorrin-decode-" + std::to_string(getpid()) + ".png");
    const Bytes bytes = writePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, false);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::string why;
    Surface fromFile(qe::decodePictureFile(file.string(), why));
    std::filesystem::remove(file);
    expectSame(fromFile.get(), ours(bytes).get());
    EXPECT_FALSE(qe::decodePictureFile(file.string(), why));
    EXPECT_EQ(why, "cannot read the file");
}

}  // namespace
