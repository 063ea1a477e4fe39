// The keyboard: Enter and Space on the focused button, Escape as each
// screen's way back, and on the board as the menu button while it is enabled.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/settings/settings_steps.h"

namespace {

TEST(Keyboard, EnterOrSpaceOnTheMenuPressesTheFocusedButton) {
    for (qe::Key k : {qe::Key::Enter, qe::Key::Space}) {
        // Each key gets a game of its own: the first press starts the game and takes the menu
        // away, so the second key would have nothing left to press.
        qt::GameHarness h;
        h.toMenu();
        h.key(k);
        h.frame();
        EXPECT_FALSE(h.menu());
        EXPECT_TRUE(h.gm().is_Game_Running);
    }
}

TEST(Keyboard, TabAndArrowsStayInsideTheMenu) {
    qt::GameHarness h;
    // Nothing but toMenu comes before the first key, so the ring is still hidden. The first Down
    // is spent on showing it at StartButton, and only the second Down moves it, to ResumeButton.
    h.toMenu();
    h.key(qe::Key::Down);
    EXPECT_EQ(h.tree().focused()->name(), "StartButton") << "the first key shows the ring";
    h.key(qe::Key::Down);
    EXPECT_EQ(h.tree().focused()->name(), "ResumeButton");
    h.key(qe::Key::Tab);
    h.key(qe::Key::Tab);
    h.key(qe::Key::Tab);
    EXPECT_EQ(h.tree().focused()->name(), "CreditsButton");
    h.key(qe::Key::Enter);
    ASSERT_TRUE(h.screen("MainMenu/CreditsSplash"));
    EXPECT_EQ(h.tree().focused()->name(), "NextButton");
    // The check is on the parent of the focused button, so the focus may go round the credits
    // screen in whatever order it likes. A step onto a button of the menu beneath would fail it,
    // because that button has another parent.
    for (int i = 0; i < 8; ++i) {
        h.key(qe::Key::Tab);
        EXPECT_TRUE(h.tree().focused()->parent() == h.screen("MainMenu/CreditsSplash"));
    }
}

TEST(Keyboard, EscapeInTheMenuResumesOnlyARunningGame) {
    qt::GameHarness h;
    h.toMenu();
    h.key(qe::Key::Escape);
    h.frame();
    EXPECT_TRUE(h.menu()) << "before the first game there is nothing to resume";
    h.key(qe::Key::Enter);
    h.frame();
    ASSERT_FALSE(h.menu());
    // The opened menu is asserted straight after the key, with no frame between, whereas a closed
    // one is looked for only after a frame has run.
    h.key(qe::Key::Escape);
    ASSERT_TRUE(h.menu()) << "on the board Escape is the menu button";
    EXPECT_TRUE(h.tree().paused());
    EXPECT_EQ(h.record()["animationsEnabled"], false);
    h.key(qe::Key::Escape);
    h.frame();
    EXPECT_FALSE(h.menu());
    EXPECT_FALSE(h.tree().paused());
    EXPECT_EQ(h.record()["animationsEnabled"], true);
}

// The hint under the menu offers Escape only where Escape resumes a game.
TEST(Keyboard, TheMenuHintOffersEscapeOnlyOverARunningGame) {
    qt::GameHarness h;
    h.toMenu();
    // Joins the text of whichever of the two labels is visible. With both shown, a stray "Esc"
    // would still be found; with neither, the text is empty and the search for "Enter" fails.
    auto shownHint = [&] {
        std::string text;
        for (const char* name : {"Hint", "HintNoGame"})
            if (auto* l = h.menu()->find<qe::Label>(name); l && l->visible()) text += l->text();
        return text;
    };
    EXPECT_EQ(shownHint().find("Esc"), std::string::npos) << shownHint();
    EXPECT_NE(shownHint().find("Enter"), std::string::npos) << shownHint();
    h.key(qe::Key::Enter);
    h.frame();
    h.key(qe::Key::Escape);
    ASSERT_TRUE(h.menu());
    EXPECT_NE(shownHint().find("Esc: resume"), std::string::npos) << shownHint();
}

TEST(Keyboard, EscapeNeverOpensTheMenuWhileTheMenuButtonIsDisabled) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}});
    h.startGame();
    h.pressMatchingPair();
    h.advance(0.6);  // the pair is leaving: the menu button is off
    auto* button = h.game().find<qe::Button>("HUD/ButtonMenu");
    ASSERT_TRUE(button->disabled());
    h.key(qe::Key::Escape);
    h.frame();
    EXPECT_FALSE(h.menu());
    EXPECT_FALSE(h.tree().paused());
    // With the 0.6 s above, this makes 1.8 s since the pair was pressed, by which time the button
    // is on again and the same key opens the menu.
    h.advance(1.2);
    ASSERT_FALSE(button->disabled());
    h.key(qe::Key::Escape);
    EXPECT_TRUE(h.menu());
}

TEST(Keyboard, EscapeDoesNothingOnTheTitleOrTheWinScreen) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}});
    h.advance(1);
    h.key(qe::Key::Escape);
    h.frame();
    EXPECT_TRUE(h.screen("TitleSplash"));
    EXPECT_FALSE(h.menu());
    h.startGame();
    h.winGame();
    h.advance(0.5);
    // Pressed three times, half a second after the win, so that a key which only gets through on a
    // repeat is caught too.
    for (int i = 0; i < 3; ++i) h.key(qe::Key::Escape);
    h.frame();
    EXPECT_TRUE(h.winScreen());
    EXPECT_FALSE(h.menu());
    EXPECT_FALSE(h.tree().paused());
}

TEST(Keyboard, EnterOnPlayAgainOnceTheTallyIsDone) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}});
    h.startGame();
    h.winGame();
    auto* win = h.winScreen();
    // The cap of 2000 ticks keeps a tally that never ends from hanging the test. Enter follows
    // with no Tab before it, so Play Again must already have the focus when it appears.
    for (int i = 0; i < 2000 && !win->find("PlayAgainButton")->visible(); ++i) h.advanceTicks(1);
    h.key(qe::Key::Enter);
    h.frame();
    EXPECT_FALSE(h.winScreen());
    EXPECT_TRUE(h.gm().is_Game_Running);
}

// One rule on every screen: with the ring hidden (the pointer was used), the
// first Tab or arrow shows it where the focus is and moves nothing; the next
// Tab moves it.
TEST(Keyboard, TheFirstKeyShowsTheRingWhereTheFocusIsOnEveryScreen) {
    struct Case {
        const char* screen;
        std::function<void(qt::GameHarness&)> open;  // by the pointer
    };
    // The name is captured by value, since the returned lambda runs long after this call has
    // ended. A failed ASSERT inside it leaves that lambda alone, and the test body goes on to its
    // own checks.
    const auto fromMenu = [](const char* button) {
        return [button](qt::GameHarness& h) {
            h.toMenu();
            ASSERT_TRUE(h.press(button, h.menu()));
            h.frame();
        };
    };
    const Case cases[] = {
        {"main menu", [](qt::GameHarness& h) { h.toMenu(); }},
        {"board", [](qt::GameHarness& h) { h.startGame(); }},
        {"settings", fromMenu("SettingsButton")},
        {"gallery", fromMenu("GalleryButton")},
        {"credits", fromMenu("CreditsButton")},
        {"records", fromMenu("RecordsButton")},
        {"layout chooser",
         [](qt::GameHarness& h) {
             h.toMenu();
             ASSERT_TRUE(qt::openSettings(h));
             ASSERT_TRUE(qt::openFromSettings(h, "ButtonLay", "SettingsLaySplash"));
         }},
        {"gallery page",
         [](qt::GameHarness& h) {
             h.toMenu();
             ASSERT_TRUE(h.press("GalleryButton", h.menu()));
             h.frame();
             ASSERT_TRUE(h.press("ButtonGal1", h.screen("MainMenu/GallerySplash")));
             h.frame();
         }},
    };
    // Eight screens by three keys makes 24 games, each with a new harness, because the ring once
    // shown would spoil the next key's start.
    for (const Case& c : cases)
        for (qe::Key k : {qe::Key::Tab, qe::Key::Down, qe::Key::Right}) {
            SCOPED_TRACE(::testing::Message() << c.screen << ", key " << static_cast<int>(k));
            qt::GameHarness h;
            c.open(h);
            ASSERT_FALSE(h.tree().focusVisible()) << "opened by the pointer";
            const qe::Button* before = h.tree().focused();
            // The focus may be nowhere, or on a button that can't take it now. Then the first key
            // has to choose a place, and the test asks only that some button has the focus, not
            // that it stayed put.
            const bool held = before && h.tree().canTakeFocus(*before);
            h.key(k);
            EXPECT_TRUE(h.tree().focusVisible());
            const qe::Button* shown = h.tree().focused();
            ASSERT_TRUE(shown);
            if (held) {
                EXPECT_EQ(shown, before) << "the first key moved the focus";
            }
            // The name is made a std::string so that == compares the letters; between two char
            // pointers it would compare addresses. With a single button, the next Tab has nowhere
            // else to go, so the last check is left out.
            if (std::string(c.screen) == "records") continue;  // its one button
            h.key(qe::Key::Tab);
            EXPECT_NE(h.tree().focused(), shown) << "the next key did not move it";
        }
}

}  // namespace
