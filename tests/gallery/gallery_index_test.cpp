// The gallery index: the bank line, a save at every opening, the page
// buttons and their twins, the captions' feedback and the way back.
#include <gtest/gtest.h>

#include "match/palette.h"
#include "tests/gallery/gallery_fixture.h"

namespace {

using quorrin::Palette;

bool sameColor(const qe::Color& a, const qe::Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
           std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}

class IndexBank : public ::testing::TestWithParam<int> {};

TEST_P(IndexBank, EveryOpeningShowsTheBankAndWritesTheRecordOnce) {
    const int bank = GetParam();
    qt::GalleryHarness h(qt::Record{{"bankScore", bank}});
    h.toMenu();
    qt::SaveWrites writes(h.dataDir());
    const std::string expected = "Your Total Score:  " + std::to_string(bank);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(h.press("GalleryButton", h.menu()));
        h.frame();
        quorrin::GallerySplash* index = h.index();
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(index->parent(), h.menu());
        EXPECT_EQ(index->scoreLabel().text(), expected);
        EXPECT_TRUE(
            sameColor(index->find<qe::ColorRect>("Background")->color(), Palette::boardColor));
        EXPECT_EQ(writes.take(), 1);
        EXPECT_EQ(h.fileRecord()["bankScore"], bank);
        EXPECT_TRUE(h.tree().paused());
        if (opening == 0 && bank == 1234) h.screenshot("gallery-index");
        // The first time by its back button, then by Escape.
        if (opening == 0)
            ASSERT_TRUE(h.press("BackButton", index));
        else
            h.key(qe::Key::Escape);
        h.frame();
        EXPECT_EQ(h.index(), nullptr);
        EXPECT_NE(h.menu(), nullptr);
        EXPECT_EQ(writes.take(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, IndexBank, ::testing::Values(0, 1234, 99999));

TEST(GalleryIndex, EachPageButtonAndItsTwinOpenTheirPageUnderGameAgainAndAgain) {
    qt::GalleryHarness h(qt::Record{{"bankScore", 700}});
    h.openIndex();
    for (int page = 1; page <= 4; ++page) {
        for (const char* suffix : {"", "b", ""}) {
            const std::string button = "ButtonGal" + std::to_string(page) + suffix;
            SCOPED_TRACE(button);
            ASSERT_TRUE(h.press(button, h.index()));
            h.frame();
            quorrin::GalleryPage* p = h.page(page);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->parent(), &h.game());
            EXPECT_EQ(p->page(), page);
            // Drawn over the menu and the index, which stays beneath.
            EXPECT_GT(p->indexInParent(), h.menu()->indexInParent());
            EXPECT_NE(h.index(), nullptr);
            EXPECT_EQ(h.game().findDescendant("GalleryPg" + std::to_string(page) + "Splash"), p);
            // No press on the index plays a sound.
            EXPECT_EQ(h.starts("ButtonSound"), 0);
            ASSERT_TRUE(h.press("BackButton", p));
            h.frame();
            EXPECT_EQ(h.page(page), nullptr);
            EXPECT_NE(h.index(), nullptr);
        }
    }
}

TEST(GalleryIndex, CaptionsFollowThePointerAcrossBothPagesOfTheirPair) {
    qt::GalleryHarness h;
    h.openIndex();
    quorrin::GallerySplash& index = *h.index();
    auto tint = [&](const char* name) { return index.find(name)->modulate(); };
    auto centre = [&](const char* name) {
        qe::Rect r = index.find(name)->globalRect();
        return qe::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };

    h.moveTo(centre("ButtonGal1"));
    EXPECT_TRUE(sameColor(tint("ButtonGal1"), Palette::btnColorHover));
    EXPECT_TRUE(sameColor(tint("Caption12"), Palette::btnColorHover));
    // Straight onto the next page's button: the leave comes first, the enter
    // last, so the shared caption stays lit.
    h.moveTo(centre("ButtonGal2"));
    EXPECT_TRUE(sameColor(tint("ButtonGal1"), Palette::btnColorStandard));
    EXPECT_TRUE(sameColor(tint("ButtonGal2"), Palette::btnColorHover));
    EXPECT_TRUE(sameColor(tint("Caption12"), Palette::btnColorHover));
    EXPECT_TRUE(sameColor(tint("Caption34"), Palette::btnColorStandard));
    h.moveTo({640, 760});
    EXPECT_TRUE(sameColor(tint("ButtonGal2"), Palette::btnColorStandard));
    EXPECT_TRUE(sameColor(tint("Caption12"), Palette::btnColorStandard));

    // A twin lights its page button and caption, never itself.
    h.moveTo(centre("ButtonGal4b"));
    EXPECT_TRUE(sameColor(tint("ButtonGal4"), Palette::btnColorHover));
    EXPECT_TRUE(sameColor(tint("Caption34"), Palette::btnColorHover));
    EXPECT_TRUE(sameColor(tint("ButtonGal4b"), Palette::btnColorStandard));
    h.frame({{qe::InputEvent::Type::MouseDown, centre("ButtonGal4b")}});
    EXPECT_TRUE(sameColor(tint("ButtonGal4"), Palette::btnColorPressed));
    EXPECT_TRUE(sameColor(tint("Caption34"), Palette::btnColorPressed));
    EXPECT_TRUE(sameColor(tint("Caption12"), Palette::btnColorStandard));

    // The back button tints itself.
    h.moveTo(centre("BackButton"));
    EXPECT_TRUE(sameColor(tint("BackButton"), Palette::btnColorHover));
}

TEST(GalleryIndex, GoesWithTheMainMenu) {
    qt::GalleryHarness h;
    h.openIndex();
    EXPECT_FALSE(h.press("GalleryButton", h.menu()));  // covered by the index
    h.menu()->resumePressed();
    h.frame();
    EXPECT_EQ(h.menu(), nullptr);
    EXPECT_EQ(h.game().findDescendant("GallerySplash"), nullptr);
}

}  // namespace

namespace {

TEST(GalleryIndex, TheKeyboardAloneGoesInAndOutPageByPage) {
    qt::GalleryHarness h;
    h.openIndex();
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        // The focus starts on the first page button; the arrows walk on.
        for (int i = 1; i < page; ++i) h.key(qe::Key::Right);
        h.key(qe::Key::Enter);
        h.frame();
        ASSERT_NE(h.page(page), nullptr);
        h.key(qe::Key::Escape);
        h.frame();
        EXPECT_EQ(h.page(page), nullptr);
        ASSERT_NE(h.index(), nullptr);
        // Back on the button that opened it: Enter opens the same page again.
        h.key(qe::Key::Enter);
        h.frame();
        ASSERT_NE(h.page(page), nullptr);
        h.key(qe::Key::Escape);
        h.frame();
        // And back to the first page button for the next round.
        h.key(qe::Key::Escape);
        h.frame();
        ASSERT_EQ(h.index(), nullptr);
        h.key(qe::Key::Enter);  // the menu's Gallery button
        h.frame();
        ASSERT_NE(h.index(), nullptr);
    }
}

}  // namespace
