// Loading pictures: sizes read from file headers, and pictures kept as their
// file's bytes, decoded only at the sizes they are drawn at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/controls.h"
#include "engine/scene/particles.h"
#include "engine/scene/screen_kit.h"
#include "tests/engine/pixels.h"
#include "tests/harness/headless.h"

namespace {

std::vector<unsigned char> readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Pictures : public ::testing::Test {
protected:
    // A red-to-blue picture of the given size written as PNG or JPEG.
    std::filesystem::path write(const std::string& name, int w, int ht) {
        SDL_Surface* s = qt::solidSurface(w, ht, {1, 0, 0, 1}, {0, 0, 1, 1});
        auto p = h.dataDir() / name;
        bool png = name.ends_with(".png");
        EXPECT_EQ(png ? IMG_SavePNG(s, p.c_str()) : IMG_SaveJPG(s, p.c_str(), 90), 0);
        SDL_FreeSurface(s);
        return p;
    }
    qt::Headless h;
};

TEST_F(Pictures, SizesComeFromTheHeaders) {
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"small.png", 37, 51},
                 {"wide.png", 1280, 800},
                 {"photo.jpg", 1280, 800},
                 {"odd.jpg", 333, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = readBytes(write(c.name, c.w, c.h));
        int w = 0, hh = 0;
        ASSERT_TRUE(qe::pictureSize(bytes, w, hh));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(hh, c.h);
        bytes.resize(bytes.size() > 40 ? 12 : 2);  // cut short before the size
        EXPECT_FALSE(qe::pictureSize(bytes, w, hh));
    }
    int w, hh;
    EXPECT_FALSE(qe::pictureSize({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0}, w, hh));
    EXPECT_FALSE(qe::pictureSize({}, w, hh));
}

TEST_F(Pictures, ALargePictureIsDecodedOnlyWhenDrawnAndThenLooksRight) {
    auto path = write("photo.jpg", 1280, 800);
    qe::ImagePtr img = h.services().images.load(path.string());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 1280);
    EXPECT_EQ(img->height(), 800);
    EXPECT_EQ(img->pixels(), nullptr) << "decoded at load";
    // The file may go: the bytes are kept.
    std::filesystem::remove(path);
    auto* view = h.root().make<qe::ImageRect>("View");
    view->setFullRect();
    view->setImage(img);
    h.tree().draw(h.renderer());
    qt::Rgb top = qt::pixel(h.renderer(), 640, 2), bottom = qt::pixel(h.renderer(), 640, 797);
    EXPECT_GT(top.r, 220);
    EXPECT_LT(top.b, 40);
    EXPECT_LT(bottom.r, 40);
    EXPECT_GT(bottom.b, 220);
}

TEST_F(Pictures, ASmallPictureKeepsItsPixelsAndAnUnreadableOneIsNull) {
    qe::ImagePtr img = h.services().images.load(write("card.png", 250, 350).string());
    ASSERT_TRUE(img);
    EXPECT_NE(img->pixels(), nullptr);
    std::ofstream(h.dataDir() / "broken.jpg") << "\xFF\xD8 not a picture at all";
    testing::internal::CaptureStderr();
    EXPECT_EQ(h.services().images.load((h.dataDir() / "broken.jpg").string()), nullptr);
    EXPECT_EQ(h.services().images.load((h.dataDir() / "missing.png").string()), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.jpg"), std::string::npos);
    EXPECT_NE(err.find("missing.png"), std::string::npos);
}

// Decoded ahead, each on a thread of its own (the first screen's pictures
// while the window opens), pictures look as they do decoded when drawn; one
// whose data will not decode is told once and shows as nothing.
TEST_F(Pictures, DecodedAheadTheyLookTheSame) {
    const auto wide = write("wide.png", 1280, 800), card = write("card.png", 250, 350);
    std::vector<unsigned char> cut = readBytes(card);
    cut.resize(60);  // the header and the start of the data
    const auto broken = h.dataDir() / "broken.png";
    std::ofstream(broken, std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
    testing::internal::CaptureStderr();
    h.services().images.prefetch({wide.string(), card.string(), broken.string()});
    struct Shown {
        std::filesystem::path file;
        qe::Rect at;
    };
    for (const Shown& s : {Shown{wide, {0, 0, 1280, 800}}, Shown{card, {900, 100, 250, 350}},
                           Shown{broken, {100, 100, 250, 350}}}) {
        auto* view = h.root().make<qe::ImageRect>(s.file.stem().string());
        view->setRect(s.at);
        view->setImage(h.services().images.load(s.file.string()));
    }
    h.tree().draw(h.renderer());
    h.tree().draw(h.renderer());
    const std::string err = testing::internal::GetCapturedStderr();
    for (auto [x, y, red] :
         {std::tuple{640, 2, true}, {640, 797, false}, {1025, 102, true}, {1025, 447, false}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const qt::Rgb p = qt::pixel(h.renderer(), x, y);
        EXPECT_EQ(p.r > 200, red);
        EXPECT_EQ(p.b > 200, !red);
    }
    // The broken one shows nothing: the wide picture beneath it.
    const qt::Rgb under = qt::pixel(h.renderer(), 225, 102);
    EXPECT_GT(under.r, 200);
    EXPECT_LT(under.b, 60);
    EXPECT_EQ(err.find("broken.png"), err.rfind("broken.png")) << err;
    EXPECT_NE(err.find("cannot decode picture"), std::string::npos) << err;
}

}  // namespace

namespace {

// Opaque pictures are copied without blending; anything with a see-through
// pixel still blends with what lies beneath.
TEST_F(Pictures, OnlyFullyOpaquePicturesSkipBlending) {
    auto solid = h.services().images.load(write("solid.png", 64, 64).string());
    auto photo = h.services().images.load(write("photo.jpg", 900, 700).string());
    SDL_Surface* s = qt::solidSurface(64, 64, {0, 0, 1, 0.5f}, {0, 0, 1, 0.5f});
    auto* px = static_cast<uint32_t*>(s->pixels);
    px[0] = SDL_MapRGBA(s->format, 0, 0, 255, 255);  // one opaque pixel is not enough
    IMG_SavePNG(s, (h.dataDir() / "veil.png").c_str());
    SDL_FreeSurface(s);
    auto veil = h.services().images.load((h.dataDir() / "veil.png").string());
    ASSERT_TRUE(solid && photo && veil);
    EXPECT_TRUE(solid->opaque());
    EXPECT_FALSE(veil->opaque());

    auto* under = h.root().make<qe::ColorRect>("Under", qe::Color{1, 0, 0, 1});
    under->setFullRect();
    auto* over = h.root().make<qe::ImageRect>("Over");
    over->setRect({0, 0, 640, 640});
    over->setStretch(qe::Stretch::Scale);
    over->setImage(veil);
    auto* big = h.root().make<qe::ImageRect>("Big");
    big->setRect({640, 0, 640, 800});
    big->setStretch(qe::Stretch::Scale);
    big->setImage(photo);
    h.tree().draw(h.renderer());
    EXPECT_TRUE(photo->opaque()) << "learnt when first decoded";
    qt::Rgb mixed = qt::pixel(h.renderer(), 320, 320);
    EXPECT_NEAR(mixed.r, 128, 12);
    EXPECT_NEAR(mixed.b, 128, 12);
    qt::Rgb top = qt::pixel(h.renderer(), 960, 2);
    EXPECT_GT(top.r, 220);  // the photograph itself, not blended with red
    EXPECT_LT(top.b, 40);
}

}  // namespace

namespace {

// A damaged picture whose header claims a size beyond all memory: it loads as
// a picture too large to decode early, and drawing it shows nothing.
TEST_F(Pictures, AHeaderClaimingAnImpossibleSizeIsHarmless) {
    std::string bytes = "\x89PNG\r\n\x1A\n";
    bytes += std::string("\0\0\0\x0DIHDR", 8);
    bytes += std::string("\x7F\xFF\xFF\xFF\x7F\xFF\xFF\xFF", 8);
    bytes += "and then nothing a decoder could use";
    std::ofstream(h.dataDir() / "damaged.png", std::ios::binary) << bytes;
    testing::internal::CaptureStderr();
    qe::ImagePtr img = h.services().images.load((h.dataDir() / "damaged.png").string());
    auto* view = h.root().make<qe::ImageRect>("View");
    view->setFullRect();
    view->setImage(img);
    h.tree().draw(h.renderer());
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixels(), nullptr);
    const qt::Rgb middle = qt::pixel(h.renderer(), 640, 400);
    EXPECT_LT(middle.r + middle.g + middle.b, 30);
}

// What a picture holds decoded follows what is drawn of it: loading decodes
// nothing; a photograph's thumbnail is decoded straight to its slot and the
// whole picture only while something shows it large; a card drawn at the
// board's size keeps only that copy.
TEST_F(Pictures, AreDecodedOnlyAtTheSizesTheyAreDrawnAt) {
    auto photo = h.services().images.load(write("photo.jpg", 1280, 800).string());
    auto card = h.services().images.load(write("card.png", 250, 350).string());
    ASSERT_TRUE(photo && card);
    EXPECT_EQ(photo->decodedPixels(), 0);
    EXPECT_EQ(card->decodedPixels(), 0);
    qe::Renderer& r = h.renderer();
    const qe::Color white = qe::Color::white();
    auto redOverBlue = [&](int x, int top, int bottom) {
        qt::Rgb t = qt::pixel(r, x, top), b = qt::pixel(r, x, bottom);
        return t.r > 200 && t.b < 60 && b.r < 60 && b.b > 200;
    };

    // Each call a frame of its own, over black.
    auto show = [&](const qe::ImagePtr& img, qe::Rect at, const qe::ImagePtr& also = nullptr,
                    qe::Rect alsoAt = {}) {
        qe::DisplayList list(r);
        list.fill({0, 0, 1280, 800}, qe::Color{0, 0, 0, 1});
        list.image(img.get(), at, white);
        if (also) list.image(also.get(), alsoAt, white);
        r.drawFrame(std::move(list));
    };
    const long thumb = 212 * 134;
    show(photo, {20, 20, 212, 134});
    EXPECT_EQ(photo->decodedPixels(), thumb) << "the thumbnail alone";
    EXPECT_TRUE(redOverBlue(120, 22, 151));
    for (int i = 0; i < 2; ++i) show(photo, {120, 52, 1040, 650});
    EXPECT_EQ(photo->decodedPixels(), thumb + 1040 * 650) << "at the size shown";
    EXPECT_TRUE(redOverBlue(640, 54, 699));
    photo->releaseLarge();
    EXPECT_EQ(photo->decodedPixels(), thumb) << "the viewer's copy went, the thumbnail stays";
    show(photo, {20, 20, 212, 134});
    EXPECT_EQ(photo->decodedPixels(), thumb);

    for (int i = 0; i < 3; ++i) show(card, {300, 300, 83, 116});
    EXPECT_EQ(card->decodedPixels(), 83 * 116) << "the full-size stand-in is let go";
    EXPECT_TRUE(redOverBlue(340, 302, 413));

    photo->release();
    card->release();
    EXPECT_EQ(photo->decodedPixels() + card->decodedPixels(), 0);
    // Drawn again from the bytes kept, the files being gone.
    std::filesystem::remove(h.dataDir() / "photo.jpg");
    std::filesystem::remove(h.dataDir() / "card.png");
    for (int i = 0; i < 2; ++i) show(photo, {20, 20, 212, 134}, card, {300, 300, 83, 116});
    EXPECT_TRUE(redOverBlue(120, 22, 151));
    EXPECT_TRUE(redOverBlue(340, 302, 413));
}

// Pictures that no node holds any more keep their bytes but no decoded copy,
// once the nodes that showed them have been freed.
TEST_F(Pictures, LetGoOfTheirCopiesWithTheLastNodeShowingThem) {
    auto shown = h.services().images.load(write("shown.png", 120, 90).string());
    auto gone = h.services().images.load(write("gone.png", 120, 90).string());
    auto* keep = h.root().make<qe::ImageRect>("Keep");
    keep->setRect({0, 0, 120, 90});
    keep->setImage(shown);
    auto* leave = h.root().make<qe::ImageRect>("Leave");
    leave->setRect({200, 0, 120, 90});
    leave->setImage(gone);
    h.tree().draw(h.renderer());
    ASSERT_GT(shown->decodedPixels(), 0);
    ASSERT_GT(gone->decodedPixels(), 0);
    const qe::Image* raw = gone.get();
    gone.reset();
    shown.reset();
    leave->queueFree();
    h.frame();
    EXPECT_EQ(raw->decodedPixels(), 0);
    EXPECT_GT(keep->image()->decodedPixels(), 0) << "still shown";
    EXPECT_EQ(h.services().images.load((h.dataDir() / "gone.png").string()).get(), raw)
        << "its bytes are still in the cache";
}

// A picture still shown keeps only the copy it is shown at once a screen has
// gone and nothing moves (a card keeps no copy at the last layout's size), and
// the font sizes only that screen's texts used are closed; both come back when
// asked for.
TEST_F(Pictures, AScreenGoneTakesStaleCopiesAndFontSizesWithIt) {
    auto card = h.services().images.load(write("card.png", 250, 350).string());
    ASSERT_TRUE(card);
    auto* board = h.root().make<qe::ImageRect>("Board");
    board->setImage(card);
    auto* screen = h.root().make<qe::Node>("Screen");
    auto* caption = screen->make<qe::Label>("Caption", "Card backs");
    caption->setRect({300, 100, 300, 60});
    caption->style().size = 37;
    auto* title = h.root().make<qe::Label>("Title", "Quorrin");
    title->setRect({0, 200, 300, 60});
    title->style().size = 29;
    auto show = [&] {
        h.frame();
        h.tree().markDirty();
        h.tree().draw(h.renderer());
    };
    board->setRect({0, 0, 60, 84});
    for (int i = 0; i < 3; ++i) show();
    board->setRect({0, 0, 83, 116});
    for (int i = 0; i < 3; ++i) show();
    ASSERT_EQ(card->decodedPixels(), 83 * 116 + 60 * 84) << "a copy at each size";
    ASSERT_TRUE(h.services().fonts.isOpen("sans", 37));

    // Not while something moves: what it shows may not be what stays.
    auto* moving = h.root().make<qe::Node>("Moving");
    moving->setTickEnabled(true);
    screen->queueFree();
    show();
    EXPECT_EQ(card->decodedPixels(), 83 * 116 + 60 * 84) << "while something moves";
    moving->setTickEnabled(false);
    show();
    EXPECT_EQ(card->decodedPixels(), 83 * 116) << "the copy shown alone";
    EXPECT_FALSE(h.services().fonts.isOpen("sans", 37));
    EXPECT_TRUE(h.services().fonts.isOpen("sans", 29)) << "the title still shows";
    const qt::Rgb drawn = qt::pixel(h.renderer(), 40, 4);
    EXPECT_TRUE(drawn.r > 200 && drawn.b < 60) << "the card is still drawn";

    auto* again = h.root().make<qe::Label>("Again", "Card backs");
    again->setRect({300, 100, 300, 60});
    again->style().size = 37;
    show();
    EXPECT_TRUE(h.services().fonts.isOpen("sans", 37));
}

// A picture whose size settles slowly (a logo easing into place) gets a copy
// at each size it holds for two frames, but keeps only the copies in use: one
// of every size passed through would hold megabytes for nothing.
TEST_F(Pictures, ACopyMadeWhileTheSizeChangesReplacesTheUnusedOnes) {
    auto logo = h.services().images.load(write("logo.png", 300, 100).string());
    ASSERT_TRUE(logo);
    auto* node = h.root().make<qe::ImageRect>("Logo");
    node->setStretch(qe::Stretch::Scale);
    node->setImage(logo);
    auto show = [&] {
        h.tree().markDirty();
        h.tree().draw(h.renderer());
    };
    long most = 0;
    for (int w = 240; w <= 270; w += 3) {
        node->setRect({0, 0, static_cast<float>(w), static_cast<float>(w) / 3});
        for (int i = 0; i < 2; ++i) show();
        most = std::max(most, logo->decodedPixels());
    }
    const long last = 270 * 90, before = 267 * 89;
    EXPECT_EQ(logo->decodedPixels(), last + before) << "the size shown and the one before it";
    EXPECT_LE(most, 300 * 100 + 2 * last) << "never one of every size";
    const qt::Rgb drawn = qt::pixel(h.renderer(), 135, 2);
    EXPECT_TRUE(drawn.r > 200 && drawn.b < 60) << "the copy shown is drawn";
}

// A picture drawn at a new size is shown from a stand-in (the picture scaled
// as it is drawn), and gets a copy at that size in a frame at the next tick
// if it holds that size: one an animation resizes every tick is given no copy
// it would show once, and no second frame within a tick.
TEST_F(Pictures, AStandInGetsItsCopyAtTheNextTickIfTheSizeHolds) {
    auto logo = h.services().images.load(write("logo.png", 300, 100).string());
    ASSERT_TRUE(logo);
    auto* node = h.root().make<qe::ImageRect>("Logo");
    node->setStretch(qe::Stretch::Scale);
    node->setImage(logo);
    auto tick = [&] {
        h.advanceTicks(1);
        if (h.tree().dirty()) h.tree().draw(h.renderer());
    };
    for (int w = 240; w <= 270; w += 3) {
        node->setRect({0, 0, static_cast<float>(w), static_cast<float>(w) / 3});
        tick();
        EXPECT_FALSE(h.tree().dirty()) << w << ": a frame wanted within the tick";
        EXPECT_LE(h.tree().nextEventTime(), h.tree().now() + qe::kTickUnits) << w;
    }
    EXPECT_EQ(logo->decodedPixels(), 300 * 100) << "the stand-in alone: no copy of a passing size";
    tick();
    tick();
    EXPECT_EQ(logo->decodedPixels(), 270 * 90) << "the copy at the size it held, and no stand-in";
    EXPECT_FALSE(h.tree().dirty());
    EXPECT_EQ(h.tree().nextEventTime(), qe::kNever) << "nothing more to draw";
    const qt::Rgb drawn = qt::pixel(h.renderer(), 135, 2);
    EXPECT_TRUE(drawn.r > 200 && drawn.b < 60) << "the copy shown is drawn";
}

}  // namespace

// A screen, once it has entered the tree, prefetches the pictures of its
// nodes that are wholly transparent, so that what fades in a moment later is
// not decoded in the frame that first shows it. Not what is seen at once (the
// next frame decodes it anyway), nor a hidden node's, which may never be
// shown, nor a large picture, decoded at the size it is drawn at (a
// photograph's thumbnail); nodes that are no screen prefetch nothing.
TEST_F(Pictures, AScreenPrefetchesThePicturesItFadesIn) {
    constexpr const char* kClear = R"(, "modulate": [1, 1, 1, 0])";
    const struct {
        const char* node;
        const char* type;
        int w, h;
        const char* more;  // the node's other properties
        bool prefetched;
    } cases[] = {
        {"FadesIn", "Image", 200, 120, kClear, true},
        {"Press", "Button", 120, 40, kClear, true},
        {"Sparks", "Particles", 16, 16, R"(, "self_modulate": [1, 1, 1, 0])", true},
        {"Shown", "Image", 200, 120, "", false},
        {"Hidden", "Image", 200, 120, R"(, "modulate": [1, 1, 1, 0], "visible": false)", false},
        {"Photo", "Image", 1280, 800, kClear, false},
        {"DrawnBefore", "Image", 200, 120, kClear, false},
    };
    std::string children;
    for (const auto& c : cases) {
        const std::string file = write(std::string(c.node) + ".png", c.w, c.h).string();
        children += std::string(children.empty() ? "" : ",") + R"({"type": ")" + c.type +
                    R"(", "name": ")" + c.node + R"(", "image": ")" + file +
                    R"(", "rect": [0, 0, 200, 120])" + c.more + "}";
    }
    // Under a clear parent too.
    const std::string inside = write("Inside.png", 200, 120).string();
    children += R"(, {"type": "Node", "name": "Group", "modulate": [1, 1, 1, 0], "children": [
        {"type": "Image", "name": "Inside", "image": ")" +
                inside + R"(", "rect": [0, 0, 200, 120]}]})";
    const auto t = qe::Template::fromJson(
        nlohmann::json::parse(R"({"name": "Screen", "type": "Node", "children": [)" + children +
                              "]}"),
        "screen.json");
    auto picture = [&](const qe::Node& under, const char* node) {
        return under.find<qe::ImageRect>(node) ? under.find<qe::ImageRect>(node)->image()
               : under.find<qe::ImageButton>(node)
                   ? under.find<qe::ImageButton>(node)->normalImage()
                   : under.find<qe::Particles>(node)->image;
    };
    auto* before = h.root().make<qe::ImageRect>("Before");
    before->setRect({0, 0, 200, 120});
    before->setImage(h.services().images.load((h.dataDir() / "DrawnBefore.png").string()));
    h.tree().draw(h.renderer());

    const qe::Node& plain = *h.root().addChild(t->instantiate());
    for (const auto& c : cases) EXPECT_FALSE(picture(plain, c.node)->prefetched()) << c.node;
    auto built = std::make_unique<qe::Node>("Screen");
    qe::buildScreen(*built, *t);
    qe::Node& screen = *h.root().addChild(std::move(built));
    for (const auto& c : cases)
        EXPECT_EQ(picture(screen, c.node)->prefetched(), c.prefetched) << c.node;
    EXPECT_TRUE(picture(screen, "Group/Inside")->prefetched());

    h.tree().draw(h.renderer());
    EXPECT_TRUE(picture(screen, "FadesIn")->prefetched()) << "not shown yet";
    screen.find("FadesIn")->setModulate(qe::Color::white());
    h.tree().draw(h.renderer());
    EXPECT_FALSE(picture(screen, "FadesIn")->prefetched()) << "taken by the frame that shows it";
}

// A picture kept only while held (a card's face) goes from the cache whole
// with the last node showing it, and is read again when asked for; asked for
// once to be kept always, its bytes stay as any other picture's do.
TEST_F(Pictures, KeptWhileHeldTheyGoWithTheLastNodeShowingThem) {
    using Keep = qe::ImageCache::Keep;
    const struct {
        std::vector<Keep> asks;
        bool stays;
    } cases[] = {
        {{Keep::WhileHeld}, false},
        {{Keep::WhileHeld, Keep::WhileHeld}, false},
        {{Keep::WhileHeld, Keep::Always}, true},
        {{Keep::Always, Keep::WhileHeld}, true},
        {{Keep::Always}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = write("face" + std::to_string(n++) + ".png", 120, 90).string();
        auto* card = h.root().make<qe::ImageRect>("Card");
        card->setRect({0, 0, 120, 90});
        for (Keep k : c.asks) card->setImage(h.services().images.load(path, k));
        h.tree().draw(h.renderer());
        card->queueFree();
        h.frame();
        EXPECT_EQ(h.services().images.has(path), c.stays) << path;
        std::filesystem::remove(path);
        EXPECT_EQ(h.services().images.load(path) != nullptr, c.stays)
            << path << ": read again from its file, which is gone";
    }
}

namespace {

// A large picture decoded on a thread of its own, as the first screen's are,
// shows the very pixels of one decoded by the frame that first shows it,
// whatever its file holds.
TEST_F(Pictures, DecodedAheadALargePictureShowsTheSamePixels) {
    SDL_Surface* argb = qt::solidSurface(1280, 800, {0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.3f, 0.8f, 1});
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB24, 0);
    SDL_Surface* clear = qt::solidSurface(1280, 800, {0, 0, 0, 0.7f}, {0.2f, 0.9f, 0.2f, 0.3f});
    const struct {
        const char* name;
        SDL_Surface* pixels;
    } cases[] = {{"opaque.png", rgb}, {"see-through.png", clear}, {"photo.jpg", argb}};
    auto* under = h.root().make<qe::ColorRect>("Under", qe::Color{0.5f, 0.1f, 0.6f, 1});
    under->setFullRect();
    auto* over = h.root().make<qe::ImageRect>("Over");
    over->setFullRect();
    over->setStretch(qe::Stretch::Scale);
    for (const auto& c : cases) {
        std::vector<uint32_t> shown[2];
        for (int ahead = 0; ahead < 2; ++ahead) {
            const std::string name = std::to_string(ahead) + c.name;
            const auto p = h.dataDir() / name;
            if (name.ends_with(".png"))
                ASSERT_EQ(IMG_SavePNG(c.pixels, p.c_str()), 0);
            else
                ASSERT_EQ(IMG_SaveJPG(c.pixels, p.c_str(), 90), 0);
            qe::ImagePtr img = h.services().images.load(p.string());
            ASSERT_TRUE(img) << c.name;
            if (ahead) img->prefetch();
            over->setImage(img);
            h.renderer().redrawWhole();
            h.tree().markDirty();
            h.tree().draw(h.renderer());
            shown[ahead] = h.pixels();
        }
        EXPECT_TRUE(shown[0] == shown[1]) << c.name;
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(clear);
}

}  // namespace
