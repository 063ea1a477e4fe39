// Start-up: the first deal under the cover, the glowing title for 3.5 s, then
// the main menu over a paused tree; and start-up stopped by a bad template.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/draw/image.h"
#include "engine/scene/controls.h"
#include "engine/scene/services.h"
#include "shell/title_splash.h"
#include "tests/shell/game_harness.h"

namespace {

using quorrin::Palette;

TEST(StartUp, TitleForThreeAndAHalfSecondsThenTheMenu) {
    qt::GameHarness h;
    ASSERT_TRUE(h.screen("BoardSplash"));
    ASSERT_TRUE(h.screen("TitleSplash"));
    EXPECT_EQ(h.screen("TitleSplash")->find<qe::ColorRect>("Background")->color(),
              Palette::boardColor);
    EXPECT_FALSE(h.gm().deck.empty()) << "the first deal waits behind the cover";
    EXPECT_FALSE(h.gm().is_Game_Running);

    // The glow is the title's pictures of light (the fan's and the logo's),
    // drawn added over them one to one (made for the places the template
    // gives them): every tick while the title shows, their strength is the
    // title's glowS as its animation has just moved it, to within half a step.
    auto* title = h.game().find<quorrin::TitleSplash>("TitleSplash");
    ASSERT_EQ(title->halos().size(), 2u);
    for (const qe::ImageRect* halo : title->halos()) {
        ASSERT_TRUE(halo->image()) << halo->name();
        EXPECT_EQ(halo->size(), (qe::Vec2{static_cast<float>(halo->image()->width()),
                                          static_cast<float>(halo->image()->height())}))
            << halo->name();
    }
    bool moved = false;
    for (int i = 0; i < 200; ++i) {
        const float before = title->glowS();
        h.advanceTicks(1);
        for (const qe::ImageRect* halo : title->halos())
            ASSERT_NEAR(halo->modulate().a,
                        title->glowS() * quorrin::TitleSplash::kLightPerStrength,
                        quorrin::TitleSplash::kLightStep / 2 + 1e-6f)
                << halo->name() << " tick " << i;
        moved = moved || title->glowS() != before;
    }
    EXPECT_TRUE(moved) << "the title's animation moves glowS";
    EXPECT_GT(title->halos()[0]->modulate().a, 0.f);

    h.advance(3.5 - h.now() - 0.01);
    EXPECT_FALSE(h.menu());
    EXPECT_FALSE(h.tree().paused());
    h.advance(0.02);
    ASSERT_TRUE(h.menu());
    EXPECT_TRUE(h.tree().paused());
    EXPECT_FALSE(h.screen("TitleSplash"));
    EXPECT_TRUE(h.screen("BoardSplash"));
    EXPECT_EQ(h.menu()->find<qe::ColorRect>("Background")->color(), Palette::boardColor);
    EXPECT_EQ(h.tree().focused(), &h.menu()->startButton());
}

// The title draws a ground of its own, so the menu's pictures would all be
// decoded in the menu's first frame: they are decoded while the title ends.
TEST(StartUp, TheMenusPicturesAreDecodedBeforeTheMenuOpens) {
    qt::GameHarness h;
    const std::vector<std::string> pictures = h.shell().catalogue().mainMenu->pictures();
    ASSERT_FALSE(pictures.empty());
    h.advance(quorrin::Shell::kTitleSeconds - quorrin::Shell::kMenuPrefetchSeconds - 0.1);
    const qe::ImagePtr vignette = qe::services().images.load("ui/vignette.png");
    ASSERT_TRUE(vignette);
    EXPECT_FALSE(vignette->prefetched() || vignette->decodedPixels() > 0)
        << "the title never shows it";
    h.advance(quorrin::Shell::kMenuPrefetchSeconds);
    ASSERT_FALSE(h.menu());
    for (const std::string& path : pictures) {
        const qe::ImagePtr p = qe::services().images.load(path);
        ASSERT_TRUE(p) << path;
        EXPECT_TRUE(p->prefetched() || p->decodedPixels() > 0) << path;
    }
    h.advance(0.2);
    ASSERT_TRUE(h.menu());
    h.tree().draw(h.renderer());
    EXPECT_FALSE(vignette->prefetched()) << "the menu took what was decoded for it";
    EXPECT_GT(vignette->decodedPixels(), 0);
}

// The glow moves in steps too small to see: as it swells, at its strongest
// and as it settles, the title drawn with its light in steps and drawn with
// the light of glowS as it stands differ by two levels at most.
TEST(StartUp, TheGlowsStepsAreTooSmallToSee) {
    qt::GameHarness h;
    auto* title = h.game().find<quorrin::TitleSplash>("TitleSplash");
    ASSERT_TRUE(title);
    for (const double at : {0.6, 1.1, 1.75}) {
        h.advance(at - h.now());
        h.tree().draw(h.renderer());
        h.tree().draw(h.renderer());  // every picture from its own copy
        const std::vector<uint32_t> stepped = h.pixels();
        for (qe::ImageRect* halo : title->halos())
            halo->setModulate({1, 1, 1, title->glowS() * quorrin::TitleSplash::kLightPerStrength});
        h.tree().draw(h.renderer());
        const std::vector<uint32_t> exact = h.pixels();
        ASSERT_EQ(stepped.size(), exact.size());
        int worst = 0;
        for (size_t i = 0; i < exact.size(); ++i)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>(stepped[i] >> shift & 0xFF) -
                                                 static_cast<int>(exact[i] >> shift & 0xFF)));
        EXPECT_LE(worst, 2) << "at " << at << " s";
    }
}

// The wait for the menu belongs to the start-up, not to the title: a title
// gone early takes nothing with it.
TEST(StartUp, TheMenuComesOnTimeEvenIfTheTitleWentEarly) {
    qt::GameHarness h;
    h.advance(1);
    h.screen("TitleSplash")->queueFree();
    h.frame();
    h.advance(2.49);
    EXPECT_FALSE(h.menu());
    h.advance(0.02);
    ASSERT_TRUE(h.menu());
    EXPECT_TRUE(h.tree().paused());
}

TEST(StartUp, TimersCountDuringTheTitleAndStandStillUnderTheMenu) {
    qt::GameHarness h;
    h.advance(3.4);
    EXPECT_EQ(h.gm().seconds, 3);
    h.toMenu();
    const auto seconds = h.gm().seconds;
    const auto bonus = h.gm().bonus;
    h.advance(20);
    EXPECT_EQ(h.gm().seconds, seconds);
    EXPECT_EQ(h.gm().bonus, bonus);
}

TEST(StartUp, SoundLevelsComeFromTheRecordBeforeTheFirstDeal) {
    qt::GameHarness h(qt::Record{{"musicEnabled", false}, {"soundEnabled", false}});
    for (const char* ch : {"SmoothJazz", "CardSound2", "WinSound", "WinSound2"})
        EXPECT_EQ(h.audio().volumeDb(h.gm().channel(ch)->channel()), -80.f) << ch;
    EXPECT_TRUE(h.gm().channel("SmoothJazz")->isPlaying());
}

// A copy of the screen templates with one file replaced or edited.
class BrokenTemplates : public ::testing::Test {
protected:
    BrokenTemplates() {
        dir = h.dataDir() / "screens";
        std::filesystem::copy(std::filesystem::path(QUORRIN_ASSET_DIR) / "screens", dir);
    }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir / file) << text;
    }
    std::string bootError() {
        std::string err = qt::startUpError(h, h.dataDir(), dir);
        EXPECT_TRUE(h.root().children().empty()) << "nothing is left half built";
        return err;
    }
    qt::Headless h;
    std::filesystem::path dir;
};

TEST_F(BrokenTemplates, StopStartUpWithAMessageNamingTheFileAndNode) {
    write("title.json",
          R"({"name": "TitleSplash", "children": [{"type": "Lable", "name": "Oops"}]})");
    std::string err = bootError();
    EXPECT_NE(err.find("title.json"), std::string::npos) << err;
    EXPECT_NE(err.find("Oops"), std::string::npos) << err;
}

TEST_F(BrokenTemplates, AScreenMissingAButtonItNeedsIsReportedAtStartUp) {
    write("main_menu.json", R"({"name": "MainMenu", "children": [
        {"type": "Rect", "name": "Background"},
        {"type": "Button", "name": "ResumeButton"}, {"type": "Button", "name": "GalleryButton"},
        {"type": "Button", "name": "SettingsButton"}, {"type": "Button", "name": "CreditsButton"}]})");
    std::string err = bootError();
    EXPECT_NE(err.find("main_menu.json"), std::string::npos) << err;
    EXPECT_NE(err.find("StartButton"), std::string::npos) << err;
}

// Without these the win screen would never reveal its figures nor offer a new game.
TEST_F(BrokenTemplates, AWinScreenLackingItsBoardClearOrShowScoreIsReportedAtStartUp) {
    const std::string original = [&] {
        std::ifstream in(dir / "win_screen.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    for (const std::string animation : {"\"boardClear\"", "\"showScore\""}) {
        std::string edited = original;
        const size_t at = edited.find(animation + ":");
        ASSERT_NE(at, std::string::npos) << animation;
        edited.replace(at, animation.size(), "\"renamed\"");
        write("win_screen.json", edited);
        std::string err = bootError();
        EXPECT_NE(err.find("win_screen.json"), std::string::npos) << err;
        EXPECT_NE(err.find(animation.substr(1, animation.size() - 2)), std::string::npos) << err;
    }
}

TEST_F(BrokenTemplates, AMissingFileIsNamed) {
    std::filesystem::remove(dir / "credits3.json");
    EXPECT_NE(bootError().find("credits3.json"), std::string::npos);
}

TEST_F(BrokenTemplates, APipeInAScreensPlaceIsNamedWithoutWaitingOnIt) {
    // The title, read before the window's first frame, and a screen read while it shows.
    for (const char* file : {"title.json", "credits2.json"}) {
        SCOPED_TRACE(file);
        std::filesystem::remove(dir / file);
        ASSERT_EQ(::mkfifo((dir / file).c_str(), 0644), 0);
        const std::string err = bootError();  // a hang here is the fault
        EXPECT_NE(err.find(file), std::string::npos) << err;
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
        std::filesystem::remove(dir / file);
        std::filesystem::copy(std::filesystem::path(QUORRIN_ASSET_DIR) / "screens" / file,
                              dir / file);
    }
}

TEST(StartUp, WithNowhereToSaveTheGameStillPlays) {
    qt::Headless h;
    quorrin::Session s(h.tree(), {}, std::filesystem::path(QUORRIN_ASSET_DIR) / "screens");
    h.advance(3.6);
    auto* menu = s.shell().mainMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(h.press("StartButton", menu));
    EXPECT_TRUE(s.gm().is_Game_Running);
    EXPECT_EQ(s.save().g_data.size(), 13u);
}

}  // namespace
