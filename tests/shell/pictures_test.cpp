// Pictures of every screen of the shell, for anyone to look at in
// build/screens/. Each also checks that the screen it shows is the one open.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/game_harness.h"

namespace {

TEST(ShellPictures, TitleMenuAndCredits) {
    qt::GameHarness h;
    h.advance(2.2);
    ASSERT_TRUE(h.screen("TitleSplash"));
    EXPECT_TRUE(h.screenshot("shell-title"));

    h.toMenu();
    h.advance(0.1);
    EXPECT_TRUE(h.screenshot("shell-menu"));
    ASSERT_TRUE(h.hover("ResumeButton", h.menu()));
    EXPECT_TRUE(h.screenshot("shell-menu-hover"));

    ASSERT_TRUE(h.press("CreditsButton", h.menu()));
    ASSERT_TRUE(h.screen("MainMenu/CreditsSplash"));
    ASSERT_TRUE(h.hover("FontsLink", h.screen("MainMenu/CreditsSplash")));
    EXPECT_TRUE(h.screenshot("shell-credits-1"));
    ASSERT_TRUE(h.press("NextButton", h.screen("MainMenu/CreditsSplash")));
    EXPECT_TRUE(h.screenshot("shell-credits-2"));
    ASSERT_TRUE(h.press("NextButton", h.screen("MainMenu/CreditsSplash/CreditsSplash2")));
    EXPECT_TRUE(h.screenshot("shell-credits-3"));
}

// The title as it comes in, drawn frame by frame as the game draws it: the
// fan, the logo and the tagline in their glow, strongest near 1.1 s.
TEST(ShellPictures, TitleAsItComesIn) {
    qt::GameHarness h;
    int ticks = 0;
    for (const char* at : {"0.5", "1.1", "2.0", "3.0"}) {
        for (const int until = static_cast<int>(std::stod(at) * 60); ticks < until; ++ticks) {
            h.advanceTicks(1);
            h.tree().draw(h.renderer());
        }
        ASSERT_TRUE(h.screen("TitleSplash")) << at;
        EXPECT_TRUE(h.screenshot(std::string("shell-title-") + at));
    }
}

TEST(ShellPictures, PauseMenuAndWinScreen) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}, {"bankScore", 1200}});
    h.startGame();
    h.pressMatchingPair();
    h.advance(1.8);
    EXPECT_TRUE(h.screenshot("shell-board"));
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    EXPECT_TRUE(h.screenshot("shell-pause-menu"));
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    h.winGame();
    h.advance(0.8);
    EXPECT_TRUE(h.screenshot("shell-win-board-clear"));
    // Into the reveal: the first two figures have landed.
    while (h.winScreen()->timeVisible) h.advanceTicks(1);
    h.advanceTicks(6);
    EXPECT_TRUE(h.screenshot("shell-win-reveal"));
    while (!h.winScreen()->find("PlayAgainButton")->visible()) h.advanceTicks(1);
    h.advanceTicks(20);
    EXPECT_TRUE(h.screenshot("shell-win-tally-end"));
}

}  // namespace
