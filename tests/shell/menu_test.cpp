// The main menu and the pause: Start, Resume, the board cover, the timers and
// the animation choice across a pause, fresh copies on every opening.
#include <gtest/gtest.h>

#include <set>

#include "tests/shell/game_harness.h"

namespace {

using quorrin::Palette;

struct FirstGameCase {
    const char* button;
    bool repairsLayout;  // Resume before the first game also runs the layout repair
};
// GoogleTest finds this by the argument's type and prints the button's name for a failed case,
// where it would otherwise dump the struct's bytes.
void PrintTo(const FirstGameCase& c, std::ostream* os) {
    *os << c.button;
}

class FirstGame : public ::testing::TestWithParam<FirstGameCase> {};

TEST_P(FirstGame, StartsAGameAndRemovesTheCover) {
    qt::GameHarness h;
    h.toMenu();
    // Raised by hand before the press, so that the end of the test can tell whether the repair
    // ran: it clears the flag, and nothing else here is expected to.
    h.gm().layoutWasChanged = true;
    ASSERT_TRUE(h.press(GetParam().button, h.menu()));
    h.frame();
    EXPECT_FALSE(h.tree().paused());
    EXPECT_FALSE(h.menu());
    EXPECT_FALSE(h.screen("BoardSplash"));
    EXPECT_TRUE(h.gm().is_Game_Running);
    EXPECT_FALSE(h.gm().firstRun);
    EXPECT_EQ(h.gm().grid()->modulate(), Palette::btnColorStandard);
    EXPECT_TRUE(h.gm().hud()->visible());
    // Read before the advance below, whose 1.6 s would already have moved the clock on.
    EXPECT_EQ(h.gm().seconds, 0) << "the counters of the title's time are reset";
    h.advance(1.6);
    // For StartButton repairsLayout is false, so the flag must still be true; for ResumeButton it
    // is true, so the flag must have been cleared by now.
    EXPECT_EQ(h.gm().layoutWasChanged, !GetParam().repairsLayout);
}

// The last argument names each case after its button, so a failure reads as StartButton or
// ResumeButton and not as an index. GoogleTest takes only letters, digits and underscores here,
// and no name twice.
INSTANTIATE_TEST_SUITE_P(Menu, FirstGame,
                         ::testing::Values(FirstGameCase{"StartButton", false},
                                           FirstGameCase{"ResumeButton", true}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(Menu, OnlyTheFirstGameRemovesTheBoardCover) {
    qt::GameHarness h;
    // The first game takes the real cover away, which leaves the name free for the node made
    // below. A later Start that looked for the cover again would remove that node.
    h.startGame();
    // Something of that name under Game after the first game is no business of later games.
    h.game().make<qe::Node>("BoardSplash");
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    ASSERT_TRUE(h.press("StartButton", h.menu()));
    h.frame();
    EXPECT_TRUE(h.screen("BoardSplash"));
}

TEST(Menu, StartDuringAGameThrowsItAwayWithNothingBanked) {
    qt::GameHarness h;
    h.startGame();
    h.pressMatchingPair();
    // The matching pair needs this time to leave the board before two more cards can be turned.
    // The mismatch after it is left lying open, so the game is thrown away with a turn-back still
    // to come.
    h.advance(1.8);
    h.pressMismatch();
    // Both must be above zero first, or the zeros after Start would prove nothing.
    ASSERT_GT(h.gm().score, 0);
    ASSERT_GT(h.gm().moves, 0);
    // The old cards are kept as addresses to compare with, never to follow, since Start replaces
    // the deck they belong to.
    const std::set<quorrin::Card*> oldDeck(h.gm().deck.begin(), h.gm().deck.end());
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    ASSERT_TRUE(h.press("StartButton", h.menu()));
    h.frame();
    EXPECT_EQ(h.gm().score, 0);
    EXPECT_EQ(h.gm().moves, 0);
    EXPECT_EQ(h.gm().seconds, 0);
    EXPECT_EQ(h.gm().flippedPairs, 0);
    EXPECT_EQ(h.record()["bankScore"], 0);
    // The bank is checked in memory and on disk, as either could have taken the abandoned game's
    // score without the other.
    EXPECT_EQ(h.fileRecord()["bankScore"], 0);
    for (quorrin::Card* c : h.gm().deck) EXPECT_FALSE(oldDeck.count(c)) << "a card of the old deal";
    // The turned-back cards of the old game do nothing to the new one.
    h.advance(3);
    EXPECT_EQ(h.gm().card1, nullptr);
    EXPECT_EQ(h.gm().card2, nullptr);
}

// Every game hooks up the HUD again; the menu button must still pause once.
TEST(Menu, AfterSeveralGamesOnePressPausesOnce) {
    qt::GameHarness h;
    h.startGame();
    // Three more games on top of the first make four, so a handler added again for each game would
    // fire four times on one press.
    for (int game = 0; game < 3; ++game) {
        ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
        ASSERT_TRUE(h.press("StartButton", h.menu()));
        h.frame();
    }
    int pauses = 0;
    // The original is copied out before it is replaced, and the counting wrapper calls the copy.
    // Calling through h.gm().pauseGame from inside the wrapper would make it call itself without
    // end.
    auto pause = h.gm().pauseGame;
    h.gm().pauseGame = [&] {
        ++pauses;
        pause();
    };
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(h.menu());
    // A second pause would find the animations already off; had it taken that for the player's
    // choice, this would be false.
    EXPECT_EQ(h.record()["animationsWasEnabled"], true);
}

TEST(Menu, PauseStopsTheTimersAndResumeGoesOnFromWhereTheyStood) {
    qt::GameHarness h;
    h.startGame();
    h.advance(2.3);
    ASSERT_EQ(h.gm().seconds, 2);
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    ASSERT_TRUE(h.menu());
    EXPECT_TRUE(h.tree().paused());
    EXPECT_EQ(h.gm().grid()->modulate(), Palette::invisibleColor);
    // At 2.3 s into the game about 0.7 s remains of the third second. The 30 s spent in the menu
    // must leave that remainder as it is, not merely keep the count at 2.
    const double secondsLeft = h.gm().secondsTimer->timeLeft();
    const double bonusLeft = h.gm().bonusTimer->timeLeft();
    const auto bonus = h.gm().bonus;
    h.advance(30);
    EXPECT_EQ(h.gm().seconds, 2);
    EXPECT_EQ(h.gm().bonus, bonus);
    EXPECT_DOUBLE_EQ(h.gm().secondsTimer->timeLeft(), secondsLeft);
    EXPECT_DOUBLE_EQ(h.gm().bonusTimer->timeLeft(), bonusLeft);

    const auto* deckBefore = h.gm().deck.data();
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    h.frame();
    EXPECT_FALSE(h.tree().paused());
    EXPECT_EQ(h.gm().deck.data(), deckBefore) << "Resume deals nothing";
    EXPECT_EQ(h.gm().grid()->modulate(), Palette::btnColorStandard);
    // Just past the remainder, about 0.701 s, is enough to reach 3. A timer that began a whole
    // second afresh on Resume would still show 2.
    h.advance(secondsLeft + 0.001);
    EXPECT_EQ(h.gm().seconds, 3);
}

class AnimationsAcrossAPause : public ::testing::TestWithParam<bool> {};

TEST_P(AnimationsAcrossAPause, ComeBackWithASaveOnlyWhenTheyWereOn) {
    const bool on = GetParam();
    qt::GameHarness h(qt::Record{{"animationsEnabled", on}, {"animationsWasEnabled", on}});
    h.startGame();
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    EXPECT_EQ(h.record()["animationsEnabled"], false);
    EXPECT_EQ(h.record()["animationsWasEnabled"], on);
    // During the pause memory and file differ when the animations were on: off in the record, on
    // in the file. With them off from the start the two agree.
    EXPECT_EQ(h.fileRecord()["animationsEnabled"], on) << "the pause saves nothing";

    // Whether Resume writes the file shows in whether it comes back.
    std::filesystem::remove(h.saveFile());
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    EXPECT_EQ(h.record()["animationsEnabled"], on);
    if (on) {
        ASSERT_TRUE(std::filesystem::exists(h.saveFile()));
        EXPECT_EQ(h.fileRecord()["animationsEnabled"], true);
        // The file was deleted before Resume, so all 13 entries come from this one save, not just
        // the setting that changed.
        EXPECT_EQ(h.fileRecord().size(), 13u);
    } else {
        EXPECT_FALSE(std::filesystem::exists(h.saveFile()));
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, AnimationsAcrossAPause, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST(Menu, ASaveDuringAPauseWritesTheAnimationsOffAndResumeWritesThemOnAgain) {
    qt::GameHarness h(qt::Record{{"animationsEnabled", true}, {"animationsWasEnabled", true}});
    h.startGame();
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    // Any save while the menu is open, as a settings change makes one.
    h.save().save_data();
    // The file now holds the pause's value beside the player's own choice. Only
    // animationsWasEnabled still tells that the animations were on.
    EXPECT_EQ(h.fileRecord()["animationsEnabled"], false);
    EXPECT_EQ(h.fileRecord()["animationsWasEnabled"], true);
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    EXPECT_EQ(h.fileRecord()["animationsEnabled"], true);
}

TEST(Menu, StartAfterAPauseFollowsAChoiceMadeMeanwhile) {
    qt::GameHarness h;
    h.startGame();
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    // What the settings' animation switch does while the menu is open.
    h.record()["animationsWasEnabled"] = false;
    ASSERT_TRUE(h.press("StartButton", h.menu()));
    // The pause had already set this to false, so the check is that Start takes the choice from
    // animationsWasEnabled and does not simply switch the animations back on.
    EXPECT_EQ(h.record()["animationsEnabled"], false);
}

// The screen saver may start while the menu is up, never while a game is
// played: on the board, after Start and after Resume.
TEST(Menu, TheScreenSaverMayComeOnlyWhileTheMenuIsUp) {
    qt::GameHarness h;
    EXPECT_FALSE(h.tree().screenSaverAllowed()) << "the title";
    h.toMenu();
    EXPECT_TRUE(h.tree().screenSaverAllowed()) << "the menu before the first game";
    ASSERT_TRUE(h.press("StartButton", h.menu()));
    h.frame();
    EXPECT_FALSE(h.tree().screenSaverAllowed()) << "the board after Start";
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    h.frame();
    EXPECT_TRUE(h.tree().screenSaverAllowed()) << "the menu over a paused game";
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    h.frame();
    EXPECT_FALSE(h.tree().screenSaverAllowed()) << "the board after Resume";
}

TEST(Menu, EveryOpeningBuildsAFreshMenu) {
    qt::GameHarness h;
    h.startGame();
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    quorrin::MainMenu* first = h.menu();
    // The new text and the hidden logo mark this copy. A menu that was kept and shown again would
    // still carry both marks, whereas a fresh one has "New Game" and a visible logo.
    first->startButton().setText("changed");
    first->find("Logo")->hide();
    ASSERT_TRUE(h.press("ResumeButton", first));
    h.frame();
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    quorrin::MainMenu* second = h.menu();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->startButton().text(), "New Game");
    EXPECT_TRUE(second->find("Logo")->visible());
    // Only the start-up menu takes the board's colour; a pause keeps the template's.
    EXPECT_NE(second->find<qe::ColorRect>("Background")->color(), Palette::boardColor);
    EXPECT_EQ(h.tree().focused(), &second->startButton());
    // h.menu() hands back a single menu, so the children are counted by name to catch an old one
    // left beside the new.
    int menus = 0;
    for (const auto& c : h.game().children()) menus += c->name() == "MainMenu";
    EXPECT_EQ(menus, 1);
}

TEST(Menu, GalleryAndSettingsOpenWhatTheShellIsGiven) {
    qt::GameHarness h;
    h.toMenu();
    // With nothing plugged in the buttons do nothing.
    h.shell().openGallery = nullptr;
    h.shell().openSettings = nullptr;
    // An opened screen becomes a child of the menu, so an unchanged count shows that neither
    // button opened anything.
    const size_t before = h.menu()->children().size();
    ASSERT_TRUE(h.press("GalleryButton", h.menu()));
    ASSERT_TRUE(h.press("SettingsButton", h.menu()));
    EXPECT_EQ(h.menu()->children().size(), before);
    h.shell().openGallery = [](qe::Node& menu) { menu.make<qe::Node>("GallerySplash"); };
    h.shell().openSettings = [](qe::Node& menu) { menu.make<qe::Node>("SettingsSplash"); };
    ASSERT_TRUE(h.press("GalleryButton", h.menu()));
    EXPECT_TRUE(h.screen("MainMenu/GallerySplash"));
    ASSERT_TRUE(h.press("SettingsButton", h.menu()));
    EXPECT_TRUE(h.screen("MainMenu/SettingsSplash"));
    EXPECT_TRUE(h.tree().paused());
}

}  // namespace
