// Keys held down and the desktop's own keys: a held key's auto-repeat never
// presses a button, Alt+Enter and F11 switch full screen without pressing the
// focused button, and Ctrl+Q closes the game as closing its window does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/shell/game_harness.h"

namespace {

// A key held down for `seconds` as the desktop repeats it: the press, then
// after half a second a repeat every thirtieth of a second, then the release.
// `each` runs after every repeat.
void hold(qt::GameHarness& h, SDL_Keycode sym, double seconds, unsigned mods = KMOD_NONE,
          const std::function<void()>& each = {}) {
    h.keyDown(sym, mods);
    h.advance(0.5);
    for (double t = 0.5; t < seconds; t += 1.0 / 30) {
        h.keyDown(sym, mods, true);
        h.advance(1.0 / 30);
        if (each) each();
    }
    h.keyUp(sym, mods);
}

TEST(HeldKeys, HoldingEscapeOnTheBoardOpensTheMenuOnce) {
    qt::GameHarness h;
    h.startGame();
    ASSERT_FALSE(h.menu());
    const quorrin::MainMenu* opened = nullptr;
    hold(h, SDLK_ESCAPE, 1.5, KMOD_NONE, [&] {
        if (!opened) opened = h.menu();
        ASSERT_TRUE(opened);
        EXPECT_EQ(h.menu(), opened) << "the repeats neither resume nor reopen";
        EXPECT_TRUE(h.tree().paused());
    });
    h.frame();
    EXPECT_EQ(h.menu(), opened);
    h.key(qe::Key::Escape);
    h.frame();
    EXPECT_FALSE(h.menu()) << "a fresh press is a press";
}

TEST(HeldKeys, HoldingEnterOnTheCreditsTurnsOnePage) {
    qt::GameHarness h;
    h.toMenu();
    ASSERT_TRUE(h.press("CreditsButton", h.menu()));
    hold(h, SDLK_RETURN, 2.0);
    EXPECT_TRUE(h.screen("MainMenu/CreditsSplash/CreditsSplash2"));
    EXPECT_FALSE(h.screen("MainMenu/CreditsSplash/CreditsSplash2/CreditsSplash3"));
}

TEST(HeldKeys, HeldArrowsAndTabStillMoveTheFocus) {
    qt::GameHarness h;
    h.toMenu();
    const qe::Button* start = h.tree().focused();
    ASSERT_TRUE(start);
    h.keyDown(SDLK_DOWN);
    const qe::Button* second = h.tree().focused();
    h.keyDown(SDLK_DOWN, KMOD_NONE, true);
    EXPECT_NE(h.tree().focused(), second);
    EXPECT_NE(h.tree().focused(), start);
    h.keyUp(SDLK_DOWN);
}

TEST(DesktopKeys, FullScreenKeysNeverPressTheFocusedButton) {
    struct Case {
        const char* what;
        SDL_Keycode sym;
        unsigned mods;
    };
    for (Case c : {Case{"Alt+Enter", SDLK_RETURN, KMOD_LALT},
                   Case{"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT},
                   Case{"F11", SDLK_F11, KMOD_NONE}}) {
        SCOPED_TRACE(c.what);
        qt::GameHarness h;
        h.toMenu();
        ASSERT_TRUE(h.tree().focused());
        hold(h, c.sym, 1.0, c.mods);
        h.frame();
        EXPECT_EQ(h.fullscreenToggles(), 1) << "held, it switches once";
        EXPECT_TRUE(h.menu()) << "the focused Start was not pressed";
        EXPECT_FALSE(h.gm().is_Game_Running);
    }
}

TEST(DesktopKeys, CtrlQClosesTheGameFromAnyScreen) {
    qt::GameHarness h;
    h.startGame();
    h.keyDown(SDLK_q, KMOD_LCTRL);
    EXPECT_EQ(h.quitRequests(), 1);
    EXPECT_FALSE(h.menu()) << "nothing else happens on the way out";
    h.keyUp(SDLK_q, KMOD_LCTRL);
    h.keyDown(SDLK_q);
    EXPECT_EQ(h.quitRequests(), 1) << "Q alone is not a way out";
}

}  // namespace
