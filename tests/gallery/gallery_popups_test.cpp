// The picture viewer and the refusal popup: fresh on every opening, working
// while the game is paused, and gone with their page. Also the templates'
// checks at start-up.
#include <gtest/gtest.h>

#include <fstream>

#include "gallery/gallery.h"
#include "tests/gallery/gallery_fixture.h"

namespace {

TEST(GalleryViewer, EachOpeningFadesInAFreshViewerWithTheSamePicture) {
    qt::GalleryHarness h(qt::Record{{"bankScore", 4000}, {"g2", qt::flags(9, {0, 2, 4, 6})}});
    h.openPage(2);
    quorrin::GalleryPage& page = *h.page(2);
    h.screenshot("gallery-page");
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(h.press("Button5", &page));
        quorrin::GalleryPopUpSplash* viewer = h.viewer(2);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(qt::GalleryHarness::shown(viewer), "L2-5.jpg");
        EXPECT_EQ(viewer->parent(), &page);
        EXPECT_TRUE(viewer->animation().isPlaying());
        EXPECT_LT(viewer->modulate().a, 0.5f);
        // The tree is paused under the menu; the fade runs all the same.
        EXPECT_TRUE(h.tree().paused());
        h.advance(0.6);
        EXPECT_FALSE(viewer->animation().isPlaying());
        EXPECT_FLOAT_EQ(viewer->modulate().a, 1.f);
        if (opening == 1) h.screenshot("gallery-viewer");
        ASSERT_TRUE(h.press("PictureButton", viewer));
        h.frame();
        EXPECT_EQ(h.viewer(2), nullptr);
        EXPECT_EQ(h.page(2), &page);
    }
    EXPECT_EQ(h.starts("ButtonSound"), 0);
}

// Beneath its message the popup says how far the bank is from the price.
TEST(GalleryRefusal, SaysHowManyPointsAreMissing) {
    struct Case {
        int page;
        const char* lock;
        int bank;
        const char* line;
    };
    for (const Case& c : {Case{1, "Lock4b", 499, "You need 1 more point."},
                          Case{2, "Lock9b", 120, "You need 2880 more points."},
                          Case{4, "Lock6b", 0, "You need 1500 more points."}}) {
        SCOPED_TRACE(c.line);
        qt::GalleryHarness h(qt::Record{{"bankScore", c.bank}});
        h.openPage(c.page);
        ASSERT_TRUE(h.press(c.lock, h.page(c.page)));
        h.frame();
        ASSERT_NE(h.refusal(c.page), nullptr);
        auto* line = h.refusal(c.page)->find<qe::Label>("Panel/Missing");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(), c.line);
        const qe::Rect message = h.refusal(c.page)->find("Panel/Message")->globalRect();
        EXPECT_GE(line->globalRect().y, message.y + message.h - 1) << "beneath the message";
        EXPECT_EQ(h.record()["bankScore"], c.bank);
    }
}

TEST(GalleryRefusal, GoesByItselfOnAClickOrOnEscapeWhileTheGameIsPaused) {
    enum class Way { Wait, Click, Escape };
    for (Way way : {Way::Wait, Way::Click, Way::Escape}) {
        SCOPED_TRACE(static_cast<int>(way));
        qt::GalleryHarness h(qt::Record{{"bankScore", 499}});
        h.openPage(1);
        quorrin::GalleryPage& page = *h.page(1);
        ASSERT_TRUE(h.press("Lock4b", &page));
        h.frame();
        ASSERT_NE(h.refusal(1), nullptr);
        EXPECT_EQ(h.refusal(1)->parent(), &page);
        // It lies over the page: nothing beneath takes a press.
        EXPECT_FALSE(h.press("BackButton", &page));
        switch (way) {
            case Way::Wait:
                h.advance(1.0);
                h.screenshot("gallery-refusal");
                EXPECT_NE(h.refusal(1), nullptr);
                h.advance(quorrin::GalleryPopUpSplashErr::kShownSeconds);
                break;
            case Way::Click:
                ASSERT_TRUE(h.press("DismissButton", h.refusal(1)));
                break;
            case Way::Escape:
                h.key(qe::Key::Escape);
                break;
        }
        h.frame();
        EXPECT_EQ(h.refusal(1), nullptr);
        EXPECT_EQ(h.page(1), &page);
        EXPECT_TRUE(h.tree().paused());
        // Each refused press opens a new one.
        ASSERT_TRUE(h.press("Lock4b", &page));
        h.frame();
        EXPECT_NE(h.refusal(1), nullptr);
        h.advance(5);
        EXPECT_EQ(h.refusal(1), nullptr);
    }
}

TEST(GalleryPopups, GoWithTheirPage) {
    qt::GalleryHarness h(qt::Record{{"bankScore", 10}, {"g1", qt::flags(9, {2})}});
    h.openPage(1);
    quorrin::GalleryPage* page = h.page(1);
    ASSERT_TRUE(h.press("Button3", page));
    h.frame();
    // Over the viewer nothing of the page takes input any more: the refusal
    // and the page's going come from its handlers.
    page->lockPressed(0);  // refused
    ASSERT_NE(h.viewer(1), nullptr);
    ASSERT_NE(h.refusal(1), nullptr);
    page->backPressed();
    h.frame();
    EXPECT_EQ(h.page(1), nullptr);
    EXPECT_EQ(h.game().findDescendant("GalleryPopUpSplash"), nullptr);
    EXPECT_EQ(h.game().findDescendant("GalleryPopUpSplashErr"), nullptr);
    // The popup's own wait went with it.
    h.advance(5);
    EXPECT_NE(h.index(), nullptr);
    EXPECT_TRUE(h.press("ButtonGal1", h.index()));
}

// A copy of the game's screen templates with one of them changed.
std::filesystem::path screensWith(const std::filesystem::path& dir, const std::string& file,
                                  const std::function<void(nlohmann::json&)>& change) {
    const std::filesystem::path from = std::filesystem::path(QUORRIN_ASSET_DIR) / "screens";
    std::filesystem::create_directories(dir);
    for (const auto& e : std::filesystem::directory_iterator(from))
        std::filesystem::copy_file(e.path(), dir / e.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(dir / file);
    nlohmann::json j = nlohmann::json::parse(in);
    in.close();
    change(j);
    std::ofstream(dir / file) << j.dump();
    return dir;
}

void dropChild(nlohmann::json& node, const std::string& name) {
    auto& kids = node["children"];
    for (auto it = kids.begin(); it != kids.end(); ++it)
        if ((*it)["name"] == name) {
            kids.erase(it);
            return;
        }
    FAIL() << name << " not in the template";
}

TEST(GalleryTemplates, APartMissingStopsStartUpNamingFileAndNode) {
    struct Case {
        const char* file;
        const char* node;
    };
    for (const Case c :
         {Case{"gallery.json", "ButtonGal3b"}, Case{"gallery_page.json", "ScoreLabel"},
          Case{"gallery_slot.json", "Lock#b"}, Case{"gallery_slot.json", "Button#b"},
          Case{"gallery_popup.json", "PictureButton"},
          Case{"gallery_popup_err.json", "DismissButton"}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.node);
        qt::Headless h;
        const auto dir = screensWith(h.dataDir() / "screens", c.file,
                                     [&](nlohmann::json& j) { dropChild(j, c.node); });
        const std::string what = qt::startUpError(h, h.dataDir(), dir);
        EXPECT_NE(what.find(c.file), std::string::npos) << what;
        EXPECT_NE(what.find(c.node), std::string::npos) << what;
        EXPECT_TRUE(h.root().children().empty());
    }
    // A viewer without its fade, a refusal without its entrance.
    for (const Case c :
         {Case{"gallery_popup.json", "fadeIn"}, Case{"gallery_popup_err.json", "popIn"}}) {
        SCOPED_TRACE(c.file);
        qt::Headless h;
        const auto dir = screensWith(h.dataDir() / "screens", c.file, [&](nlohmann::json& j) {
            for (auto& kid : j["children"])
                if (kid["type"] == "AnimationPlayer") kid["animations"].erase(c.node);
        });
        const std::string what = qt::startUpError(h, h.dataDir(), dir);
        EXPECT_NE(what.find(c.node), std::string::npos) << what;
    }
}

}  // namespace

namespace {

TEST(GalleryPictures, AreReadAtStartUpSoPagesAndViewersReadNoFile) {
    // The art in a folder of our own, whose gallery pictures vanish as soon
    // as the menu has opened.
    const auto art = std::filesystem::temp_directory_path() /
                     ("quorrin-gallery-art-" + std::to_string(::getpid()));
    std::filesystem::remove_all(art);
    std::filesystem::create_directories(art);
    for (const char* sub : {"gallery", "ui"})
        std::filesystem::copy(std::filesystem::path(QUORRIN_ASSET_DIR) / sub, art / sub,
                              std::filesystem::copy_options::recursive);
    {
        qt::GameHarness game(qt::Record{{"g4", qt::flags(7, {6})}}, art);
        game.toMenu();
        std::filesystem::remove_all(art / "gallery");
        ASSERT_TRUE(game.press("GalleryButton", game.menu()));
        ASSERT_TRUE(game.press("ButtonGal4", game.game().find("MainMenu/GallerySplash")));
        auto* page = game.game().find<quorrin::GalleryPage>("GalleryPg4Splash");
        ASSERT_NE(page, nullptr);
        EXPECT_NE(page->find<qe::ImageButton>("Button1")->normalImage(), nullptr);
        ASSERT_TRUE(game.press("Button8", page));
        auto* viewer = page->find<quorrin::GalleryPopUpSplash>("GalleryPopUpSplash");
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(qt::GalleryHarness::shown(viewer), "G4-7.jpg");
        game.advance(0.5);
        EXPECT_TRUE(game.screenshot("gallery-viewer-files-gone"));
    }
    std::filesystem::remove_all(art);
}

}  // namespace

namespace {

// A page decodes its pictures at its thumbnails' size; the viewer decodes its
// picture whole while it is open and lets go of it when it closes; a closed
// page leaves its pictures as their files' bytes. (A locked picture is not
// drawn at all: these are bought.)
TEST(GalleryPictures, AreDecodedWholeOnlyWhileTheViewerShowsThem) {
    qt::GalleryHarness h(qt::Record{{"g1", qt::flags(9, {1, 2, 3, 4, 5, 6, 7, 8})}});
    h.openPage(1);
    h.tree().draw(h.renderer());
    // Held by the cache, not by the test, which would keep them in use.
    std::vector<const qe::Image*> page;
    for (int n = 2; n <= 9; ++n)  // picture 1 is on the index too
        page.push_back(h.services().images.load(quorrin::galleryPicturePath(1, n)).get());
    for (const qe::Image* p : page) {
        ASSERT_TRUE(p);
        EXPECT_GT(p->decodedPixels(), 0) << p->path();
        EXPECT_LT(p->decodedPixels(), qe::Image::kKeepPixels) << p->path();
    }
    const qe::Image* viewed = page[0];
    const long thumbnail = viewed->decodedPixels();

    ASSERT_TRUE(h.press("Button2", h.page(1)));
    h.advance(0.6);
    h.tree().draw(h.renderer());
    EXPECT_GT(viewed->decodedPixels(), thumbnail + qe::Image::kKeepPixels) << "decoded large";
    ASSERT_TRUE(h.press("PictureButton", h.viewer(1)));
    h.frame();
    ASSERT_FALSE(h.viewer(1));
    EXPECT_EQ(viewed->decodedPixels(), thumbnail);

    ASSERT_TRUE(h.press("BackButton", h.page(1)));
    h.frame();
    ASSERT_FALSE(h.page(1));
    for (const qe::Image* p : page) EXPECT_EQ(p->decodedPixels(), 0) << p->path();
}

}  // namespace
