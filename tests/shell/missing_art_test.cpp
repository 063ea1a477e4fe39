// A game whose pictures and sounds are all missing still plays through every
// screen of the shell: title, menu, credits, pause, a won game, play again.
#include <gtest/gtest.h>

#include "tests/shell/game_harness.h"

namespace {

TEST(MissingArt, EveryScreenStillWorksWithoutPicturesOrSounds) {
    // The second argument points the game at an art folder that doesn't exist, so no picture or
    // sound can be loaded from it.
    qt::GameHarness h(qt::Record{{"difficulty", 3}}, "/nonexistent/quorrin-art");
    h.toMenu();
    ASSERT_TRUE(h.press("CreditsButton", h.menu()));
    // Each credits page opens inside the one before, which is why the paths grow. Closing the
    // third must take the first away too, as the check after the frame shows.
    ASSERT_TRUE(h.press("NextButton", h.screen("MainMenu/CreditsSplash")));
    ASSERT_TRUE(h.press("NextButton", h.screen("MainMenu/CreditsSplash/CreditsSplash2")));
    ASSERT_TRUE(
        h.press("CloseButton", h.screen("MainMenu/CreditsSplash/CreditsSplash2/CreditsSplash3")));
    h.frame();
    ASSERT_FALSE(h.screen("MainMenu/CreditsSplash"));

    ASSERT_TRUE(h.press("StartButton", h.menu()));
    h.frame();
    ASSERT_TRUE(h.gm().is_Game_Running);
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    h.frame();

    h.winGame();
    auto* win = h.winScreen();
    ASSERT_TRUE(win);
    // The loop gives up after 1200 ticks, and the ASSERT after it then reports a tally that never
    // finished.
    for (int i = 0; i < 1200 && !win->find("PlayAgainButton")->visible(); ++i) h.advanceTicks(1);
    ASSERT_TRUE(win->find("PlayAgainButton")->visible());
    // The total the tally ends on must be the score that was banked.
    EXPECT_EQ(win->find<qe::Label>("ScorePoints/scoreTotal")->text(),
              std::to_string(h.record()["bankScore"].get<std::int64_t>()));
    ASSERT_TRUE(h.press("PlayAgainButton", win));
    h.frame();
    EXPECT_FALSE(h.winScreen());
    EXPECT_TRUE(h.gm().is_Game_Running);
    EXPECT_TRUE(h.screenshot("shell-no-art-board"));
}

}  // namespace
