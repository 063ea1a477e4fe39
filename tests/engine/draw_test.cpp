// Drawing: tints down the tree, own tints, pictures, text and added light, read
// back from the offscreen renderer.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/controls.h"
#include "tests/engine/pixels.h"
#include "tests/harness/headless.h"

namespace {

using qe::Color;
using qt::pixel;

::testing::AssertionResult near(qt::Rgb got, qt::Rgb want, int tol = 2) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.r << ", " << got.g << ", " << got.b << ") is not (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}

struct TintCase {
    const char* what;
    Color grand, parent, parentOwn, leafOwn;
    qt::Rgb leaf;        // the white rectangle at the bottom of the tree
    qt::Rgb parentRect;  // the parent's own grey rectangle (128, 128, 128) before tints
};

class Tints : public ::testing::TestWithParam<TintCase> {};

TEST_P(Tints, MultiplyDownTheTreeAndOwnTintsStayOnTheirNode) {
    const TintCase& c = GetParam();
    qt::Headless h;
    auto* grand = h.root().make<qe::Node>("Grand");
    grand->setModulate(c.grand);
    auto* parent = grand->make<qe::ColorRect>("Parent", Color::rgba8(128, 128, 128));
    parent->setRect({0, 0, 200, 100});
    parent->setModulate(c.parent);
    parent->setSelfModulate(c.parentOwn);
    auto* leaf = parent->make<qe::ColorRect>("Leaf", Color::white());
    leaf->setRect({100, 0, 100, 100});
    leaf->setSelfModulate(c.leafOwn);
    h.tree().draw(h.renderer());
    EXPECT_TRUE(near(pixel(h.renderer(), 150, 50), c.leaf)) << "leaf";
    EXPECT_TRUE(near(pixel(h.renderer(), 50, 50), c.parentRect)) << "parent";
}

const Color W = Color::white();
INSTANTIATE_TEST_SUITE_P(
    Cases, Tints,
    ::testing::Values(
        TintCase{"None", W, W, W, W, {255, 255, 255}, {128, 128, 128}},
        TintCase{"HalfRedOnParent", W, {0.5f, 1, 1, 1}, W, W, {128, 255, 255}, {64, 128, 128}},
        TintCase{"ThroughTwoLevels",
                 {0.5f, 1, 1, 1},
                 {1, 0.5f, 1, 1},
                 W,
                 W,
                 {128, 128, 255},
                 {64, 64, 128}},
        // Each node is drawn at half strength: the leaf over the half-drawn parent.
        TintCase{"AlphaToo", {1, 1, 1, 0.5f}, W, W, W, {159, 159, 159}, {64, 64, 64}},
        TintCase{"OwnTintOnlyOnItsNode", W, W, {0, 1, 0, 1}, W, {255, 255, 255}, {0, 128, 0}},
        TintCase{
            "OwnTintOfTheLeaf", W, {1, 1, 0.5f, 1}, W, {1, 0, 1, 1}, {255, 0, 128}, {128, 128, 64}},
        TintCase{"FullyTransparentHidesTheSubtree", {1, 1, 1, 0}, W, W, W, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Draw, TintedImageButtons) {
    qt::Headless h;
    auto img = std::make_shared<qe::Image>(qt::solidSurface(40, 60, W, W), "");
    auto* b = h.root().make<qe::ImageButton>("B");
    b->setRect({100, 100, 80, 60});  // wider than the picture: kept aspect, centred
    b->setNormalImage(img);
    b->setSelfModulate({1, 0.5f, 0.25f, 1});
    h.tree().draw(h.renderer());
    EXPECT_TRUE(near(pixel(h.renderer(), 140, 130), {255, 128, 64}));
    EXPECT_TRUE(near(pixel(h.renderer(), 115, 130), {0, 0, 0})) << "outside the kept aspect";
    EXPECT_TRUE(near(pixel(h.renderer(), 165, 130), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(h.renderer(), 125, 130), {255, 128, 64}));
    EXPECT_TRUE(near(pixel(h.renderer(), 155, 130), {255, 128, 64}));
}

TEST(Draw, DisabledButtonLooksTheSame) {
    qt::Headless h;
    auto img = std::make_shared<qe::Image>(qt::solidSurface(10, 10, {0.2f, 0.6f, 1, 1}, W), "");
    auto* b = h.root().make<qe::ImageButton>("B");
    b->setRect({0, 0, 100, 100});
    b->setNormalImage(img);
    h.tree().draw(h.renderer());
    qt::Rgb before = pixel(h.renderer(), 50, 20);
    b->setDisabled(true);
    h.tree().draw(h.renderer());
    EXPECT_TRUE(near(pixel(h.renderer(), 50, 20), before, 0));
}

TEST(Draw, OnlyChangesAskForANewPicture) {
    qt::Headless h;
    auto* r = h.root().make<qe::ColorRect>("R");
    r->setRect({0, 0, 10, 10});
    h.tree().draw(h.renderer());
    EXPECT_FALSE(h.tree().dirty());
    h.advance(5.0);
    EXPECT_FALSE(h.tree().dirty()) << "time passing with nothing moving draws nothing";
    r->setColor(Color::white());  // the same colour
    EXPECT_FALSE(h.tree().dirty());
    r->setColor({1, 0, 0, 1});
    EXPECT_TRUE(h.tree().dirty());
    h.tree().draw(h.renderer());
    h.moveTo({500, 500});  // the pointer over nothing
    EXPECT_FALSE(h.tree().dirty());
    h.moveTo({5, 5});  // onto the rect, which takes the pointer
    EXPECT_TRUE(h.tree().dirty());
}

TEST(Draw, LabelsDrawText) {
    qt::Headless h;
    auto* l = h.root().make<qe::Label>("L", "Quorrin");
    l->setRect({100, 100, 400, 100});
    l->style().size = 48;
    l->style().hAlign = qe::Align::Center;
    l->style().vAlign = qe::Align::Center;
    l->styleChanged();
    h.tree().draw(h.renderer());
    int lit = 0, litLeft = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 500; ++x) {
            bool on = pixel(h.renderer(), x, y).r > 128;
            lit += on;
            litLeft += on && x < 180;
        }
    EXPECT_GT(lit, 500) << "some text was drawn";
    EXPECT_EQ(litLeft, 0) << "centred, it leaves the left of its box empty";
    EXPECT_TRUE(h.screenshot("engine-label"));
}

// A picture with "blend": "add" adds its light to what is under it, faded by
// its tint's alpha, as the title's halos are drawn.
TEST(Draw, AnAddedPictureBrightensWhatIsUnderIt) {
    qt::Headless h;
    auto* bg = h.root().make<qe::ColorRect>("Bg", Color::rgba8(40, 60, 200));
    bg->setFullRect();
    auto* halo = h.root().make<qe::ImageRect>("Halo");
    halo->setImage(std::make_shared<qe::Image>(
        qt::solidSurface(64, 64, Color::rgba8(100, 50, 20), Color::rgba8(100, 50, 20)), ""));
    halo->setStretch(qe::Stretch::Scale);
    halo->setRect({400, 300, 128, 128});
    halo->setAdditive(true);
    ASSERT_TRUE(h.screenshot("engine-added-picture"));
    EXPECT_TRUE(near(pixel(h.renderer(), 460, 360), {140, 110, 220}, 2)) << "light added";
    EXPECT_TRUE(near(pixel(h.renderer(), 100, 100), {40, 60, 200}, 0)) << "beside it, as it was";
    halo->setModulate({1, 1, 1, 0.5f});
    h.tree().draw(h.renderer());
    EXPECT_TRUE(near(pixel(h.renderer(), 460, 360), {90, 85, 210}, 2)) << "half of it, faded";
}

}  // namespace

namespace {

// A card-sized picture whose left strip is transparent black, as the outside of
// a rounded card is: shrunk, its edge must not come out darker than what is behind.
TEST(Draw, ShrunkPicturesHaveNoDarkFringe) {
    qt::Headless h;
    SDL_Surface* s = qt::solidSurface(250, 350, W, W);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 10; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = 0;
    auto img = std::make_shared<qe::Image>(s, "");
    auto* bg = h.root().make<qe::ColorRect>("Bg", Color::rgba8(200, 200, 200));
    bg->setFullRect();
    auto* card = h.root().make<qe::ImageRect>("Card");
    card->setRect({100, 100, 83, 116});
    card->setImage(img);
    h.tree().draw(h.renderer());  // the first sight of a size uses the full picture
    h.tree().draw(h.renderer());  // the second a copy shrunk to it
    int lightest = 0;
    for (int x = 100; x < 106; ++x)
        for (int y = 110; y < 200; ++y) {
            qt::Rgb p = pixel(h.renderer(), x, y);
            ASSERT_GE(p.r, 198) << "at " << x << "," << y;
            lightest = std::max(lightest, p.r);
        }
    EXPECT_EQ(lightest, 255);
    EXPECT_TRUE(near(pixel(h.renderer(), 101, 150), {200, 200, 200})) << "outside: the background";
}

// A window half as large again as the canvas: a picture grows with it,
// stretched smoothly from its own pixels. Its see-through strip keeps the
// picture's white (as a PNG with straight alpha stores it), so its edge fades
// from white to the background and is nowhere darker than both.
TEST(Draw, EnlargedPicturesAreStretchedSmoothlyWithoutADarkFringe) {
    qt::Headless h;
    h.setOutput(1.5f);
    SDL_Surface* s = qt::solidSurface(200, 100, W, W);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 10; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = 0x00FFFFFFu;
    auto img = std::make_shared<qe::Image>(s, "");
    auto* bg = h.root().make<qe::ColorRect>("Bg", Color::rgba8(0, 0, 200));
    bg->setFullRect();
    auto* pic = h.root().make<qe::ImageRect>("Picture");
    pic->setStretch(qe::Stretch::Scale);
    pic->setRect({100, 100, 200, 100});
    pic->setImage(img);
    h.tree().draw(h.renderer());  // the first sight of a size uses the picture itself
    h.tree().draw(h.renderer());  // the second a copy made at that size
    // Across the edge, on the middle row: blue, then towards white step by
    // step, each pixel between the two, then white.
    const int y = 225;
    EXPECT_TRUE(near(pixel(h.renderer(), 160, y), {0, 0, 200})) << "the see-through strip";
    EXPECT_TRUE(near(pixel(h.renderer(), 190, y), {255, 255, 255})) << "the picture";
    int last = -1, between = 0;
    for (int x = 160; x < 190; ++x) {
        const qt::Rgb p = pixel(h.renderer(), x, y);
        EXPECT_GE(p.r, last) << "at " << x;
        EXPECT_GE(p.b, 198) << "no darker than both, at " << x;
        last = p.r;
        between += p.r > 5 && p.r < 250;
    }
    EXPECT_GE(between, 1) << "stretched smoothly, not block by block";
}

TEST(Draw, BoardOfGeneratedCards) {
    qt::Headless h;
    auto img = h.services().images.load("cards1/card-1-12.png");
    if (!img) GTEST_SKIP() << "the generated cards are not built";
    auto* bg = h.root().make<qe::ColorRect>("Bg", Color::rgba8(28, 92, 60));
    bg->setFullRect();
    auto* grid = h.root().make<qe::GridContainer>("Grid");
    grid->setRect({40, 40, 1200, 640});
    grid->setColumns(13);
    for (int i = 0; i < 52; ++i) {
        std::string name = "C";  // appended, not "C" + ...: GCC 12 -O3 warns falsely there
        name += std::to_string(i);
        auto* c = grid->make<qe::ImageButton>(name);
        c->setNormalImage(img);
        c->setSelfModulate({0.9f, 0.9f, 1.f, 1});
    }
    h.tree().draw(h.renderer());
    ASSERT_TRUE(h.screenshot("engine-board"));
    qe::Rect cell = grid->children()[0]->globalRect();
    float k = std::min(cell.w / img->width(), cell.h / img->height());
    qe::Rect r{cell.x + (cell.w - img->width() * k) / 2, cell.y + (cell.h - img->height() * k) / 2,
               img->width() * k, img->height() * k};
    qt::Rgb inside =
        pixel(h.renderer(), static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + 3));
    EXPECT_GT(inside.b, inside.r) << "the card's light edge, tinted towards blue";
}

}  // namespace

namespace {

// Copies made for a size and tint must never show a stale tint: one picture
// shared by two buttons, their tints changed between frames.
TEST(Draw, TintsOfASharedPictureStayRightWhileTheyChange) {
    qt::Headless h;
    auto img = std::make_shared<qe::Image>(qt::solidSurface(200, 200, W, W), "");
    auto* a = h.root().make<qe::ImageButton>("A");
    auto* b = h.root().make<qe::ImageButton>("B");
    a->setRect({0, 0, 50, 50});
    b->setRect({100, 0, 50, 50});
    a->setNormalImage(img);
    b->setNormalImage(img);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, half{1, 1, 1, 0.5f};
    const struct {
        Color ta, tb;
        qt::Rgb pa, pb;
    } frames[] = {
        {red, green, {255, 0, 0}, {0, 255, 0}},         {red, green, {255, 0, 0}, {0, 255, 0}},
        {red, green, {255, 0, 0}, {0, 255, 0}},         {green, red, {0, 255, 0}, {255, 0, 0}},
        {green, green, {0, 255, 0}, {0, 255, 0}},       {W, half, {255, 255, 255}, {128, 128, 128}},
        {half, half, {128, 128, 128}, {128, 128, 128}}, {red, W, {255, 0, 0}, {255, 255, 255}},
    };
    int i = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(i++);
        a->setSelfModulate(f.ta);
        b->setSelfModulate(f.tb);
        h.tree().draw(h.renderer());
        EXPECT_TRUE(near(pixel(h.renderer(), 25, 25), f.pa)) << "A";
        EXPECT_TRUE(near(pixel(h.renderer(), 125, 25), f.pb)) << "B";
    }
}

}  // namespace

namespace {

// A large picture (a gallery photograph) keeps no pixels once drawn, yet its
// thumbnail is still shrunk properly: a fine stripe pattern averages to grey
// instead of picking single stripes.
TEST(Draw, ThumbnailsOfLargePicturesAreAveraged) {
    qt::Headless h;
    SDL_Surface* s = qt::solidSurface(1280, 800, W, W);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1280; x += 2)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = 0xFF000000;
    auto file = h.dataDir() / "stripes.png";
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    auto img = h.services().images.load(file.string());
    ASSERT_TRUE(img);
    auto* pic = h.root().make<qe::ImageRect>("Thumb");
    pic->setRect({100, 100, 213, 133});  // a sixth of the size, not a whole fraction
    pic->setImage(img);
    h.tree().draw(h.renderer());
    h.tree().draw(h.renderer());
    int far = 0;
    for (int x = 110; x < 300; ++x) {
        int v = pixel(h.renderer(), x, 160).r;
        far = std::max(far, std::abs(v - 128));
    }
    EXPECT_LE(far, 24) << "stripes finer than a pixel come out as an even grey";
}

}  // namespace

namespace {

// A button draws from its state: normal, under the pointer, held down; a
// disabled one always shows its normal picture.
TEST(Draw, ButtonPicturesFollowThePointer) {
    qt::Headless h;
    auto solid = [](Color c) {
        return std::make_shared<qe::Image>(qt::solidSurface(8, 8, c, c), "");
    };
    auto* b = h.root().make<qe::ImageButton>("B");
    b->setRect({100, 100, 100, 100});
    b->setStretch(qe::Stretch::Scale);
    b->setNormalImage(solid({1, 0, 0, 1}));
    b->setHoverImage(solid({0, 1, 0, 1}));
    b->setPressedImage(solid({0, 0, 1, 1}));
    auto shown = [&] {
        h.tree().draw(h.renderer());
        return pixel(h.renderer(), 150, 150);
    };
    using T = qe::InputEvent::Type;
    EXPECT_TRUE(near(shown(), {255, 0, 0}));
    h.moveTo({150, 150});
    EXPECT_TRUE(near(shown(), {0, 255, 0}));
    h.frame({{T::MouseDown, {150, 150}}});
    EXPECT_TRUE(near(shown(), {0, 0, 255}));
    h.frame({{T::MouseMove, {500, 500}}});
    EXPECT_TRUE(near(shown(), {0, 0, 255})) << "held, even with the pointer outside";
    h.frame({{T::MouseUp, {500, 500}}});
    EXPECT_TRUE(near(shown(), {255, 0, 0}));
    b->setDisabled(true);
    h.moveTo({150, 150});
    EXPECT_TRUE(near(shown(), {255, 0, 0})) << "disabled looks the same";
}

}  // namespace

namespace {

// A child lifted out of its grid is drawn over the rest of the scene, as a card
// flying off the board passes over its neighbours and the HUD.
TEST(Draw, LiftedNodesAreDrawnOverTheRest) {
    qt::Headless h;
    auto* grid = h.root().make<qe::GridContainer>("Grid");
    grid->setRect({0, 0, 200, 100});
    grid->setColumns(2);
    auto* a = grid->make<qe::ColorRect>("A", Color{1, 0, 0, 1});
    grid->make<qe::ColorRect>("B", Color{0, 1, 0, 1});
    auto* hud = h.root().make<qe::ColorRect>("HUD", Color{0, 0, 1, 1});
    hud->setRect({0, 0, 60, 60});
    h.tree().draw(h.renderer());
    EXPECT_TRUE(near(pixel(h.renderer(), 30, 30), {0, 0, 255}));
    a->setLiftedOut(true);
    h.tree().draw(h.renderer());
    EXPECT_TRUE(near(pixel(h.renderer(), 30, 30), {255, 0, 0}));
    a->setLiftedOut(false);
    h.tree().draw(h.renderer());
    EXPECT_TRUE(near(pixel(h.renderer(), 30, 30), {0, 0, 255}));
}

}  // namespace

namespace {

// A red layer, then a full-canvas cover over it: only a cover that paints every
// pixel opaque may hide the layer; through any other the red still shows.
struct CoverCase {
    const char* what;
    Color color;
    float radius;
    bool onlyPart;
    bool redShows;
};
void PrintTo(const CoverCase& c, std::ostream* os) {
    for (const char* p = c.what; *p; ++p) *os << (*p == ' ' || *p == '-' ? '_' : *p);
}

class Covers : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Covers, OnlyAnOpaqueFullCoverHidesWhatIsUnderIt) {
    const CoverCase& c = GetParam();
    qt::Headless h;
    auto* red = h.root().make<qe::ColorRect>("Red", Color::rgba8(220, 0, 0));
    red->setFullRect();
    auto* screen = h.root().make<qe::Node>("Screen");
    screen->setFullRect();
    auto* cover = screen->make<qe::ColorRect>("Cover", c.color);
    if (c.onlyPart)
        cover->setRect({0, 0, 1280, 700});
    else
        cover->setFullRect();
    cover->setRadius(c.radius);
    auto* top = screen->make<qe::ColorRect>("Top", Color::rgba8(0, 0, 200));
    top->setRect({100, 100, 50, 50});
    h.tree().draw(h.renderer());
    qt::Rgb corner = pixel(h.renderer(), 2, 2), low = pixel(h.renderer(), 640, 760);
    EXPECT_EQ(corner.r > 60 || low.r > 60, c.redShows) << c.what;
    EXPECT_TRUE(near(pixel(h.renderer(), 120, 120), {0, 0, 200})) << "what is over the cover";
}

INSTANTIATE_TEST_SUITE_P(
    Draw, Covers,
    ::testing::Values(CoverCase{"opaque", Color::rgba8(20, 60, 40), 0, false, false},
                      CoverCase{"see-through", Color::rgba8(20, 60, 40, 128), 0, false, true},
                      CoverCase{"rounded corners", Color::rgba8(20, 60, 40), 30, false, true},
                      CoverCase{"short of the bottom", Color::rgba8(20, 60, 40), 0, true, true}));

TEST(Draw, AScreenFadingInLetsTheOneUnderItShow) {
    qt::Headless h;
    auto* red = h.root().make<qe::ColorRect>("Red", Color::rgba8(220, 0, 0));
    red->setFullRect();
    auto* screen = h.root().make<qe::Node>("Screen");
    screen->setFullRect();
    screen->make<qe::ColorRect>("Cover", Color::rgba8(0, 0, 0))->setFullRect();
    screen->setModulate({1, 1, 1, 0.5f});
    h.tree().draw(h.renderer());
    EXPECT_GT(pixel(h.renderer(), 640, 400).r, 90);
}

}  // namespace
