// The generated assets, checked the way the game will use them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = QUORRIN_TEST_ASSET_DIR;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads an image as 32-bit RGBA (bytes R, G, B, A), or null.
Surface loadRgba(const std::string& rel) {
    Surface raw(IMG_Load((kAssets / rel).c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ABGR8888, 0));
}

std::string cardPath(int set, int suit, int value) {
    return "cards" + std::to_string(set) + "/card-" + std::to_string(suit) + "-" +
           std::to_string(value) + ".png";
}

std::vector<std::string> cardSet(int set) {
    std::vector<std::string> out;
    const int suits = set == 1 ? 4 : 1;
    for (int suit = 1; suit <= suits; ++suit) {
        for (int value = 1; value <= 13; ++value) out.push_back(cardPath(set, suit, value));
    }
    return out;
}

std::vector<std::string> cardBacks() {
    std::vector<std::string> out;
    for (int code : {1, 2, 3, 4, 6})
        out.push_back("cardsBack/cardBack" + std::to_string(code) + ".png");
    return out;
}

std::vector<std::string> galleryPictures() {
    // Pages 1-2 are one series, pages 3-4 the other.
    std::vector<std::string> out;
    const std::array<std::pair<char, int>, 4> pages = {{{'L', 9}, {'L', 9}, {'G', 9}, {'G', 7}}};
    for (int page = 1; page <= 4; ++page) {
        auto [letter, count] = pages[static_cast<size_t>(page - 1)];
        for (int n = 1; n <= count; ++n) {
            out.push_back(std::string("gallery/") + letter + std::to_string(page) + "-" +
                          std::to_string(n) + ".jpg");
        }
    }
    return out;
}

const std::vector<std::string> kUiKit = {
    "ui/logo.png",  "ui/button_plate.png", "ui/button_plate_small.png",
    "ui/lock.png",  "ui/arrow_back.png",   "ui/arrow_next.png",
    "ui/close.png", "ui/menu_button.png",  "ui/felt.jpg",
};

struct SoundSpec {
    std::string path;
    double minSeconds, maxSeconds;
    double gainDb;  // the level the game plays it at
};
const std::vector<SoundSpec> kSounds = {
    {"sounds/card_up.wav", 0.05, 0.5, 0},      {"sounds/card_down.wav", 0.05, 0.5, 0},
    {"sounds/match.wav", 0.2, 2.0, -11},       {"sounds/fly_off.wav", 0.5, 1.0, 5},
    {"sounds/purchase.wav", 0.2, 2.0, -16},    {"sounds/win.wav", 2.0, 4.0, -8},
    {"sounds/tally.wav", 0.003, 1.0 / 60, -8}, {"music/smooth_jazz.ogg", 120, 300, -10},
};

TEST(AssetFiles, EveryFileTheGameLoadsIsThere) {
    std::vector<std::string> all;
    for (int set = 1; set <= 4; ++set) {
        auto s = cardSet(set);
        all.insert(all.end(), s.begin(), s.end());
    }
    for (const auto& group : {cardBacks(), galleryPictures(), kUiKit}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    for (const auto& s : kSounds) all.push_back(s.path);
    EXPECT_EQ(all.size(), 52u + 39u + 5u + 34u + kUiKit.size() + kSounds.size());
    for (const auto& rel : all) {
        EXPECT_TRUE(fs::is_regular_file(kAssets / rel)) << "missing " << rel;
        EXPECT_GT(fs::exists(kAssets / rel) ? fs::file_size(kAssets / rel) : 0u, 100u) << rel;
    }
    EXPECT_FALSE(fs::exists(kAssets / "cardsBack/cardBack5.png")) << "there is no back number 5";
}

TEST(CardPictures, AllShareOneFiveBySevenSizeWithRoundedTransparentCorners) {
    std::vector<std::string> all = cardBacks();
    for (int set = 1; set <= 4; ++set) {
        auto s = cardSet(set);
        all.insert(all.end(), s.begin(), s.end());
    }
    int width = 0, height = 0;
    for (const auto& rel : all) {
        Surface img = loadRgba(rel);
        ASSERT_TRUE(img) << rel << ": " << IMG_GetError();
        if (width == 0) {
            width = img->w;
            height = img->h;
            EXPECT_EQ(width * 7, height * 5)
                << "card pictures must be 5:7, got " << width << "x" << height;
        }
        EXPECT_EQ(img->w, width) << rel;
        EXPECT_EQ(img->h, height) << rel;
        const auto* px = static_cast<const std::uint8_t*>(img->pixels);
        auto alpha = [&](int x, int y) { return px[y * img->pitch + x * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << rel << ": corner should be transparent";
        EXPECT_EQ(alpha(img->w - 1, img->h - 1), 0) << rel;
        EXPECT_EQ(alpha(img->w / 2, img->h / 2), 255) << rel << ": face should be opaque";
        EXPECT_EQ(alpha(img->w / 2, 2), 255) << rel << ": edge should be opaque";
    }
}

// Block means on a grid the size of a card on the Hard board (about 90 x 126
// on screen), as the player sees it.
std::vector<double> thumbnail(const Surface& img, int cols, int rows) {
    std::vector<double> out(static_cast<size_t>(cols * rows * 4), 0.0);
    std::vector<int> counts(static_cast<size_t>(cols * rows), 0);
    const auto* px = static_cast<const std::uint8_t*>(img->pixels);
    for (int y = 0; y < img->h; ++y) {
        for (int x = 0; x < img->w; ++x) {
            size_t cell = static_cast<size_t>((y * rows / img->h) * cols + x * cols / img->w);
            for (int c = 0; c < 4; ++c)
                out[cell * 4 + static_cast<size_t>(c)] += px[y * img->pitch + x * 4 + c];
            counts[cell]++;
        }
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] /= std::max(1, counts[i / 4]);
    return out;
}

double meanDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
    return d / static_cast<double>(a.size());
}

// How many cells of two thumbnails differ plainly (by more than 64 of 255 in
// some channel): the area in which a player can tell the two apart.
int differingCells(const std::vector<double>& a, const std::vector<double>& b) {
    int cells = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        double d = 0;
        for (size_t c = 0; c < 4; ++c) d = std::max(d, std::fabs(a[i + c] - b[i + c]));
        if (d > 64) ++cells;
    }
    return cells;
}

class PicturesOfASet : public testing::TestWithParam<int> {};

TEST_P(PicturesOfASet, ArePairwiseDistinctAtHardBoardSize) {
    const int set = GetParam();
    const std::vector<std::string> files = set == 0 ? cardBacks() : cardSet(set);
    std::vector<std::vector<double>> thumbs;
    for (const auto& rel : files) {
        Surface img = loadRgba(rel);
        ASSERT_TRUE(img) << rel;
        thumbs.push_back(thumbnail(img, 90, 126));
    }
    int fewest = 1 << 30;
    for (size_t i = 0; i < thumbs.size(); ++i) {
        for (size_t j = i + 1; j < thumbs.size(); ++j) {
            int cells = differingCells(thumbs[i], thumbs[j]);
            fewest = std::min(fewest, cells);
            // At least 1 % of the card's area must differ plainly.
            EXPECT_GT(cells, 90 * 126 / 100) << files[i] << " and " << files[j] << " look alike";
        }
    }
    RecordProperty("fewest_differing_pixels", fewest);
}

// A court card is double-ended: inside its frame, the lower half is the upper
// half turned about the card's centre, the suit on the chest and the head
// included. Edges drawn smooth differ by a few steps where the two halves
// fall on the pixels differently; a part drawn upright in both halves, or
// missing from one, differs by far more over hundreds of pixels.
TEST(CourtCards, AreTheSameTurnedAboutTheirCentre) {
    constexpr int kFrameX = 58, kFrameY = 30;  // the frame round the figures
    for (int suit = 1; suit <= 4; ++suit)
        for (int value = 11; value <= 13; ++value) {
            SCOPED_TRACE(cardPath(1, suit, value));
            Surface img = loadRgba(cardPath(1, suit, value));
            ASSERT_TRUE(img);
            const int w = img->w, h = img->h;
            auto at = [&](int x, int y) {
                return static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4;
            };
            std::vector<int> diffs;
            double sum = 0;
            for (int y = kFrameY; y < h - kFrameY; ++y)
                for (int x = kFrameX; x < w - kFrameX; ++x) {
                    const uint8_t *a = at(x, y), *b = at(w - 1 - x, h - 1 - y);
                    int d = 0;
                    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a[c] - b[c]));
                    diffs.push_back(d);
                    sum += d;
                }
            std::sort(diffs.begin(), diffs.end());
            EXPECT_LT(sum / static_cast<double>(diffs.size()), 1.5);
            EXPECT_LE(diffs[diffs.size() * 999 / 1000], 32) << "the worst pixel in a thousand";
        }
}

std::string setName(const testing::TestParamInfo<int>& info) {
    const std::array<const char*, 5> names = {"Backs", "Classic", "Furry", "Fruits", "Anim"};
    return names[static_cast<size_t>(info.param)];
}

// Set 0 stands for the card backs.
INSTANTIATE_TEST_SUITE_P(Sets, PicturesOfASet, testing::Values(1, 2, 3, 4, 0), setName);

TEST(InterfaceKit, PiecesHaveTheirSizesAndTransparentSurrounds) {
    struct Piece {
        const char* path;
        int width, height;
        bool opaque;  // a full-window texture; all others sit on the felt
    };
    const Piece pieces[] = {
        {"ui/logo.png", 900, 300, false},
        {"ui/button_plate.png", 360, 90, false},
        {"ui/button_plate_small.png", 200, 70, false},
        {"ui/value_pill.png", 200, 70, false},
        {"ui/lock.png", 120, 150, false},
        {"ui/arrow_back.png", 96, 96, false},
        {"ui/arrow_next.png", 96, 96, false},
        {"ui/close.png", 96, 96, false},
        {"ui/menu_button.png", 89, 102, false},
        {"ui/felt.jpg", 1280, 800, true},
        {"ui/title_felt.jpg", 1280, 800, true},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.path);
        Surface img = loadRgba(p.path);
        ASSERT_TRUE(img) << IMG_GetError();
        EXPECT_EQ(img->w, p.width);
        EXPECT_EQ(img->h, p.height);
        const auto* px = static_cast<const std::uint8_t*>(img->pixels);
        EXPECT_EQ(px[3], p.opaque ? 255 : 0) << "top-left corner";
    }
}

// The title's ground is one picture, and it looks as the felt under the
// vignette would: within what storing either as a JPEG costs, everywhere.
TEST(InterfaceKit, TheTitlesGroundIsTheFeltUnderTheVignette) {
    Surface ground = loadRgba("ui/title_felt.jpg");
    Surface felt = loadRgba("ui/felt.jpg");
    Surface vignette = loadRgba("ui/vignette.png");
    ASSERT_TRUE(ground && felt && vignette) << IMG_GetError();
    ASSERT_EQ(ground->w, vignette->w);
    ASSERT_EQ(ground->h, vignette->h);
    const auto* g = static_cast<const std::uint8_t*>(ground->pixels);
    const auto* f = static_cast<const std::uint8_t*>(felt->pixels);
    const auto* v = static_cast<const std::uint8_t*>(vignette->pixels);
    const int n = ground->w * ground->h;
    double sum = 0;
    int worst = 0;
    for (int i = 0; i < n; ++i) {
        const int a = v[i * 4 + 3];
        for (int c = 0; c < 3; ++c) {
            const int laid = (f[i * 4 + c] * (255 - a) + 127) / 255;
            const int off = std::abs(g[i * 4 + c] - laid);
            sum += off;
            worst = std::max(worst, off);
        }
    }
    EXPECT_LT(sum / (3.0 * n), 1.0) << "levels off on average";
    EXPECT_LE(worst, 10) << "levels off at most";
}

double luminance8(int r, int g, int b) {
    auto lin = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The Logo back's field is the felt's own green: a rim around the field sets
// it apart from the board, at least 3 : 1 against the felt (the contrast a
// part of the interface needs) and thick enough to show at the Hard board's
// card size, on every side.
TEST(CardPictures, TheLogoBackIsRimmedApartFromTheFelt) {
    Surface felt = loadRgba("ui/felt.jpg");
    Surface back = loadRgba("cardsBack/cardBack3.png");
    ASSERT_TRUE(felt && back) << IMG_GetError();
    // The felt's average colour.
    double fr = 0, fg = 0, fb = 0;
    const auto* f = static_cast<const std::uint8_t*>(felt->pixels);
    const int n = felt->w * felt->h;
    for (int i = 0; i < n; ++i) {
        fr += f[i * 4];
        fg += f[i * 4 + 1];
        fb += f[i * 4 + 2];
    }
    const double feltLum =
        luminance8(static_cast<int>(fr / n), static_cast<int>(fg / n), static_cast<int>(fb / n));
    auto contrastAt = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(back->pixels) + y * back->pitch + x * 4;
        const double l = luminance8(p[0], p[1], p[2]);
        return (std::max(l, feltLum) + 0.05) / (std::min(l, feltLum) + 0.05);
    };
    // From each side's middle inwards, past the ivory margin: a run of rim
    // pixels, 6 or more (2 at the Hard board's size), all at 3 : 1 or better.
    const int w = back->w, h = back->h;
    struct Side {
        const char* name;
        int x, y, dx, dy;
    };
    const Side sides[] = {{"left", 0, h / 2, 1, 0},
                          {"right", w - 1, h / 2, -1, 0},
                          {"top", w / 2, 0, 0, 1},
                          {"bottom", w / 2, h - 1, 0, -1}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        int x = side.x, y = side.y, step = 0;
        // Over the transparent edge and the edge line to the ivory margin,
        // then over the margin to the field.
        while (step < 40 && contrastAt(x, y) <= 6.0) x += side.dx, y += side.dy, ++step;
        while (step < 40 && contrastAt(x, y) > 6.0) x += side.dx, y += side.dy, ++step;
        int rim = 0;
        while (step < 40 && contrastAt(x, y) >= 3.0) x += side.dx, y += side.dy, ++step, ++rim;
        EXPECT_GE(rim, 6);
    }
}

TEST(GalleryPictures, DecodeAtTheGallerySize) {
    for (const auto& rel : galleryPictures()) {
        Surface img = loadRgba(rel);
        ASSERT_TRUE(img) << rel << ": " << IMG_GetError();
        EXPECT_EQ(img->w, 1280) << rel;
        EXPECT_EQ(img->h, 800) << rel;
    }
}

TEST(GalleryPictures, DifferFromOneAnother) {
    std::vector<std::vector<double>> thumbs;
    const auto files = galleryPictures();
    for (const auto& rel : files) {
        Surface img = loadRgba(rel);
        ASSERT_TRUE(img) << rel;
        thumbs.push_back(thumbnail(img, 32, 20));
    }
    for (size_t i = 0; i < thumbs.size(); ++i) {
        for (size_t j = i + 1; j < thumbs.size(); ++j) {
            EXPECT_GT(meanDifference(thumbs[i], thumbs[j]), 5.0) << files[i] << " vs " << files[j];
        }
    }
}

// A sound file (WAV, or Ogg Vorbis) decoded to 16-bit samples, interleaved.
struct Decoded {
    int rate = 0, channels = 0;
    SDL_AudioFormat format = 0;
    std::vector<std::int16_t> samples;
};

Decoded decodeOgg(const fs::path& file) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return d;
    const vorbis_info* info = ov_info(&vf, -1);
    d.rate = static_cast<int>(info->rate);
    d.channels = info->channels;
    d.format = AUDIO_S16LSB;
    char buf[16384];
    int section = 0;
    for (long got; (got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0;) {
        const auto* v = reinterpret_cast<const std::int16_t*>(buf);
        d.samples.insert(d.samples.end(), v, v + got / 2);
    }
    ov_clear(&vf);
    return d;
}

Decoded decode(const fs::path& file) {
    if (file.extension() == ".ogg") return decodeOgg(file);
    Decoded d;
    SDL_AudioSpec fmt;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &fmt, &buf, &len)) return d;
    d.rate = fmt.freq;
    d.channels = fmt.channels;
    d.format = fmt.format;
    if (fmt.format == AUDIO_S16LSB) {
        const auto* v = reinterpret_cast<const std::int16_t*>(buf);
        d.samples.assign(v, v + len / 2);
    }
    SDL_FreeWAV(buf);
    return d;
}

TEST(Sounds, HaveSaneLengthsAndLevelsAndStartAndEndQuietly) {
    for (const SoundSpec& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        const Decoded d = decode(kAssets / sound.path);
        ASSERT_GT(d.rate, 0) << "cannot read it";
        ASSERT_EQ(d.format, AUDIO_S16LSB);
        EXPECT_TRUE(d.rate == 44100 || d.rate == 22050) << d.rate;
        ASSERT_GT(d.channels, 0);
        const auto& s = d.samples;
        const size_t n = s.size();
        ASSERT_GT(n, 0u);
        const double seconds = static_cast<double>(n) / d.channels / d.rate;
        EXPECT_GE(seconds, sound.minSeconds);
        EXPECT_LE(seconds, sound.maxSeconds);
        double peak = 0;
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(s[i]) / 32768.0);
        EXPECT_LT(peak, 0.999) << "clipped";
        EXPECT_GT(peak, 0.05) << "nearly silent";
        // With the game's gain applied it must still not clip.
        EXPECT_LE(peak * std::pow(10.0, sound.gainDb / 20), 1.0);
        for (int c = 0; c < d.channels; ++c) {
            SCOPED_TRACE(c == 0 ? "first channel" : "second channel");
            const auto& first = s[static_cast<size_t>(c)];
            const auto& last = s[n - static_cast<size_t>(d.channels - c)];
            if (sound.path.rfind("music/", 0) == 0) {
                // The loop point: the end runs into the start without a jump.
                EXPECT_LT(std::abs(last - first) / 32768.0, 0.05);
            } else {
                EXPECT_LT(std::abs(first) / 32768.0, 0.01) << "starts with a click";
                EXPECT_LT(std::abs(last) / 32768.0, 0.01) << "ends with a click";
            }
        }
    }
}

TEST(Sounds, AreStoredAtTheMixersRate) {
    // 44.1 kHz, 16-bit: loading the effects only doubles a mono one into
    // stereo, and the music, in stereo for its room, decodes without
    // resampling.
    for (const SoundSpec& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        const Decoded d = decode(kAssets / sound.path);
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.channels, sound.path.rfind("music/", 0) == 0 ? 2 : 1);
        EXPECT_EQ(d.format, AUDIO_S16LSB);
    }
}

}  // namespace

namespace {

// The jacks, queens and kings are told apart by suit at a glance: at the
// smallest board size (Compact, about 70 x 98 on screen) the four of a rank
// differ plainly by their costumes' colours.
TEST(CourtCards, OfOneRankDifferPlainlyBySuitAtTheSmallestBoardSize) {
    const char* ranks[] = {"", "jack", "queen", "king"};
    int fewest = 1 << 30;
    for (int value = 11; value <= 13; ++value) {
        std::vector<std::vector<double>> thumbs;
        for (int suit = 1; suit <= 4; ++suit) {
            Surface img = loadRgba(cardPath(1, suit, value));
            ASSERT_TRUE(img) << cardPath(1, suit, value);
            thumbs.push_back(thumbnail(img, 70, 98));
        }
        for (size_t i = 0; i < thumbs.size(); ++i)
            for (size_t j = i + 1; j < thumbs.size(); ++j) {
                const int cells = differingCells(thumbs[i], thumbs[j]);
                fewest = std::min(fewest, cells);
                EXPECT_GT(cells, 70 * 98 * 4 / 100)
                    << "the " << ranks[value - 10] << "s of suits " << i + 1 << " and " << j + 1;
            }
    }
    RecordProperty("fewest_differing_pixels", fewest);
}

}  // namespace

namespace {

// The filter each row of a PNG file is stored with (the first byte of every
// row of its inflated image data); empty when the file cannot be read so.
std::vector<int> rowFilters(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    auto be32 = [&b](size_t at) {
        return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 |
               b[at + 3];
    };
    if (b.size() < 33) return {};
    const uint32_t w = be32(16), h = be32(20);
    const int depth = b[24], colour = b[25];
    const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const size_t row = 1 + (size_t{w} * static_cast<size_t>(channels * depth) + 7) / 8;
    std::vector<unsigned char> data;
    for (size_t at = 8; at + 12 <= b.size();) {
        const uint32_t len = be32(at);
        if (at + 12 + len > b.size()) return {};
        if (std::string(b.begin() + static_cast<long>(at) + 4,
                        b.begin() + static_cast<long>(at) + 8) == "IDAT")
            data.insert(data.end(), b.begin() + static_cast<long>(at) + 8,
                        b.begin() + static_cast<long>(at) + 8 + len);
        at += 12 + len;
    }
    std::vector<unsigned char> pixels(row * h);
    uLongf size = pixels.size();
    if (uncompress(pixels.data(), &size, data.data(), data.size()) != Z_OK || size != pixels.size())
        return {};
    std::vector<int> filters;
    for (size_t y = 0; y < h; ++y) filters.push_back(pixels[y * row]);
    return filters;
}

// Every picture is stored as the game decodes it quickest: each row as its
// differences from the pixel to its left.
TEST(Assets, EveryPictureIsStoredForQuickDecoding) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const std::vector<int> filters = rowFilters(entry.path());
        ASSERT_FALSE(filters.empty()) << entry.path();
        EXPECT_TRUE(std::all_of(filters.begin(), filters.end(), [](int f) { return f == 1; }))
            << entry.path();
    }
    EXPECT_GT(pictures, 100);
}

}  // namespace
