// The window going away: a game on the board pauses into the main menu, as
// its menu button would, when the window loses the keyboard or is minimised;
// the events come through SDL's queue as the desktop sends them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/shell/game_harness.h"

namespace {

void windowEvent(qt::GameHarness& h, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
    h.pump();
    h.frame();
}

TEST(WindowAway, AGameOnTheBoardPausesIntoTheMenuAsTheMenuButtonDoes) {
    for (SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(away);
        qt::GameHarness h;
        h.startGame();
        h.advance(3.0);
        const auto bonus = h.gm().bonus;
        windowEvent(h, away);
        ASSERT_TRUE(h.menu());
        EXPECT_TRUE(h.tree().paused());
        EXPECT_EQ(h.record()["animationsEnabled"], false);
        EXPECT_TRUE(h.menu()->find("ResumeButton")->isVisibleInTree());
        h.advance(30.0);
        EXPECT_EQ(h.gm().bonus, bonus) << "a hidden window does not drain the bonus";
        // Back: the menu waits for the player, whose Resume carries on.
        windowEvent(h, SDL_WINDOWEVENT_FOCUS_GAINED);
        EXPECT_TRUE(h.menu());
        ASSERT_TRUE(h.press("ResumeButton", h.menu()));
        h.frame();
        EXPECT_FALSE(h.tree().paused());
        EXPECT_EQ(h.record()["animationsEnabled"], true);
    }
}

TEST(WindowAway, AScreenOverTheRunningBoardDoesNotKeepThePauseAway) {
    qt::GameHarness h;
    h.startGame();
    auto* cover = h.game().make<qe::Node>("Cover");
    cover->setModal(true);
    h.frame();
    ASSERT_EQ(h.tree().topmostModal(), cover);
    windowEvent(h, SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(h.menu());
    EXPECT_TRUE(h.tree().paused());
    EXPECT_EQ(h.tree().topmostModal(), h.menu()) << "the menu lies over that screen";
}

TEST(WindowAway, NothingHappensOverTheTitleTheMenuOrTheWinScreen) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}});
    h.advance(1.0);
    windowEvent(h, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(h.screen("TitleSplash"));
    EXPECT_FALSE(h.menu());
    windowEvent(h, SDL_WINDOWEVENT_FOCUS_GAINED);
    h.toMenu();
    // Over the menu and a screen opened from it: the menu stays as it is.
    ASSERT_TRUE(h.press("CreditsButton", h.menu()));
    const quorrin::MainMenu* menu = h.menu();
    windowEvent(h, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(h.menu(), menu);
    EXPECT_TRUE(h.screen("MainMenu/CreditsSplash"));

    qt::GameHarness won(qt::Record{{"difficulty", 3}});
    won.startGame();
    won.winGame();
    won.advance(0.5);
    windowEvent(won, SDL_WINDOWEVENT_FOCUS_LOST);
    won.advance(5.0);
    EXPECT_TRUE(won.winScreen());
    EXPECT_FALSE(won.menu());
}

TEST(WindowAway, WhileThePairLeavesThePauseWaitsForTheMenuButton) {
    struct Case {
        const char* what;
        bool backFirst;  // the window has the keyboard again before the button is on
        bool pauses;
    };
    for (Case c : {Case{"still away", false, true}, Case{"back in time", true, false}}) {
        SCOPED_TRACE(c.what);
        qt::GameHarness h(qt::Record{{"difficulty", 3}});
        h.startGame();
        h.pressMatchingPair();
        h.advance(0.6);
        auto* button = h.game().find<qe::Button>("HUD/ButtonMenu");
        ASSERT_TRUE(button->disabled());
        windowEvent(h, SDL_WINDOWEVENT_FOCUS_LOST);
        EXPECT_FALSE(h.menu());
        if (c.backFirst) windowEvent(h, SDL_WINDOWEVENT_FOCUS_GAINED);
        h.advance(1.2);
        ASSERT_FALSE(button->disabled());
        EXPECT_EQ(h.menu() != nullptr, c.pauses);
        EXPECT_EQ(h.tree().paused(), c.pauses);
    }
}

TEST(WindowAway, TheLastPairLeavesForTheWinScreenNotTheMenu) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}});
    h.startGame();
    h.playToLastPair();
    h.pressMatchingPair();
    h.advance(0.6);
    windowEvent(h, SDL_WINDOWEVENT_FOCUS_LOST);
    h.advance(3.0);
    EXPECT_TRUE(h.winScreen());
    EXPECT_FALSE(h.menu());
    // A new game from the win screen, still away: it pauses once it can.
    for (int i = 0; i < 2000 && !h.winScreen()->find("PlayAgainButton")->visible(); ++i)
        h.advanceTicks(1);
    windowEvent(h, SDL_WINDOWEVENT_FOCUS_GAINED);
    h.key(qe::Key::Enter);
    h.frame();
    ASSERT_FALSE(h.winScreen());
    windowEvent(h, SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(h.menu());
}

}  // namespace
