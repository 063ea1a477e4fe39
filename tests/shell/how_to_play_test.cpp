// How to play: F1 from any screen where the keyboard acts and the menu's "?"
// button open it; its button, Escape or F1 close it; on the board it pauses
// the game first; its figures are the game's rules.
#include <gtest/gtest.h>

#include "tests/settings/settings_steps.h"

namespace {

qe::Node* help(qt::GameHarness& h) {
    qe::Node* n = h.game().find("HowToPlaySplash");
    return n && !n->isQueuedForDeletion() ? n : nullptr;
}

void f1(qt::GameHarness& h) {
    h.key(qe::Key::Help);
    h.frame();
}

// Reading the page costs the player nothing: on the board F1 pauses the game
// as the menu button does, and the page opens over the pause menu.
TEST(HowToPlay, OnTheBoardItPausesTheGameAndOpensOverTheMenu) {
    qt::GameHarness h;
    h.startGame();
    h.advance(2.2);
    h.pressMismatch();
    const std::int64_t seconds = h.gm().seconds;
    const std::int64_t bonus = h.gm().bonus;
    f1(h);
    ASSERT_TRUE(help(h));
    ASSERT_TRUE(h.menu());
    EXPECT_TRUE(h.tree().paused());
    EXPECT_EQ(h.record()["animationsEnabled"], false) << "paused as the menu button pauses";
    EXPECT_LT(h.menu()->indexInParent(), help(h)->indexInParent()) << "the page lies over it";
    h.advance(60);
    EXPECT_EQ(h.gm().seconds, seconds) << "the clock stands still";
    EXPECT_EQ(h.gm().bonus, bonus) << "the bonus does not drain";
    EXPECT_TRUE(h.gm().card1) << "the mismatch waits to turn back";
    EXPECT_TRUE(h.screenshot("shell-how-to-play"));
    // Escape closes the page alone; the menu's Resume carries the game on.
    h.key(qe::Key::Escape);
    h.frame();
    EXPECT_FALSE(help(h));
    ASSERT_TRUE(h.menu());
    EXPECT_EQ(h.tree().focused(), &h.menu()->startButton());
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    h.frame();
    h.advance(3);
    EXPECT_FALSE(h.gm().card1) << "the mismatch turned back after the pause";
    EXPECT_EQ(h.gm().seconds, seconds + 3);
}

// While a pair leaves the menu button is held back, and so is the page: it
// opens, over the pause menu, once the button can be pressed in that game;
// after the last pair it never opens, so it cannot outlive that game.
TEST(HowToPlay, WhileAPairLeavesItWaitsForTheMenuButtonInTheSameGame) {
    {
        SCOPED_TRACE("a pair of many");
        qt::GameHarness h(qt::Record{{"difficulty", 3}});
        h.startGame();
        h.pressMatchingPair();
        h.advance(0.6);
        ASSERT_TRUE(h.gm().menuButton->disabled());
        f1(h);
        EXPECT_FALSE(help(h));
        EXPECT_FALSE(h.tree().paused());
        h.advance(1.2);
        ASSERT_FALSE(h.gm().menuButton->disabled());
        EXPECT_TRUE(help(h));
        EXPECT_TRUE(h.menu());
        EXPECT_TRUE(h.tree().paused());
    }
    {
        SCOPED_TRACE("the last pair, then Play Again");
        qt::GameHarness h(qt::Record{{"difficulty", 3}});
        h.startGame();
        h.playToLastPair();
        h.pressMatchingPair();
        for (double at : {0.6, 1.2, 0.6}) {  // leaving, left, the win on its way
            h.advance(at);
            f1(h);
            EXPECT_FALSE(help(h));
        }
        h.advance(1.0);
        ASSERT_TRUE(h.winScreen());
        EXPECT_FALSE(help(h)) << "the page was for the game that ended";
        for (int i = 0; i < 2000 && !h.winScreen()->find("PlayAgainButton")->visible(); ++i)
            h.advanceTicks(1);
        ASSERT_TRUE(h.press("PlayAgainButton", h.winScreen()));
        h.frame();
        h.advance(3);
        EXPECT_FALSE(help(h)) << "nothing over the new game";
        EXPECT_FALSE(h.menu());
        EXPECT_FALSE(h.tree().paused());
        EXPECT_EQ(h.gm().seconds, 3);
    }
}

TEST(HowToPlay, FromTheMenusButtonThePauseHoldsAndEachWayClosesIt) {
    qt::GameHarness h;
    h.toMenu();
    enum class Way { Button, Escape, F1 };
    for (Way way : {Way::Button, Way::Escape, Way::F1}) {
        SCOPED_TRACE(static_cast<int>(way));
        ASSERT_TRUE(h.press("HelpButton", h.menu()));
        h.frame();
        qe::Node* page = help(h);
        ASSERT_TRUE(page);
        EXPECT_TRUE(h.tree().paused());
        h.advance(1);
        EXPECT_TRUE(help(h)) << "it works while the tree is paused";
        switch (way) {
            case Way::Button:
                ASSERT_TRUE(h.press("CloseButton", page));
                break;
            case Way::Escape:
                h.key(qe::Key::Escape);
                break;
            case Way::F1:
                h.key(qe::Key::Help);
                break;
        }
        h.frame();
        EXPECT_FALSE(help(h));
        ASSERT_TRUE(h.menu()) << "the menu stays";
        EXPECT_TRUE(h.tree().paused());
        EXPECT_EQ(h.tree().focused(), &h.menu()->startButton());
    }
}

TEST(HowToPlay, F1OpensItOverEveryScreenOnceTheTitleHasGone) {
    qt::GameHarness h;
    f1(h);
    EXPECT_FALSE(help(h)) << "not during the title";
    h.toMenu();
    struct Case {
        const char* screen;
        const char* button;  // on the menu
    };
    const Case cases[] = {{"MainMenu/SettingsSplash", "SettingsButton"},
                          {"MainMenu/GallerySplash", "GalleryButton"},
                          {"MainMenu/CreditsSplash", "CreditsButton"},
                          {"MainMenu/RecordsSplash", "RecordsButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(h.press(c.button, h.menu()));
        h.frame();
        ASSERT_TRUE(h.screen(c.screen));
        f1(h);
        EXPECT_TRUE(help(h));
        f1(h);
        EXPECT_FALSE(help(h));
        EXPECT_TRUE(h.screen(c.screen)) << "the screen beneath stays";
        h.screen(c.screen)->queueFree();
        h.frame();
    }
    // Over the win screen, whose tally goes on beneath.
    ASSERT_TRUE(h.press("StartButton", h.menu()));
    h.frame();
    h.winGame();
    f1(h);
    EXPECT_TRUE(help(h));
    h.advance(12);
    EXPECT_FALSE(h.winScreen()->tallyScore) << "the tally ran to its end beneath";
    f1(h);
    EXPECT_FALSE(help(h));
    EXPECT_TRUE(h.winScreen()->find("PlayAgainButton")->visible());
}

TEST(HowToPlay, ItsFiguresAreTheGamesRules) {
    qt::GameHarness h;
    h.toMenu();
    ASSERT_TRUE(h.press("HelpButton", h.menu()));
    h.frame();
    qe::Node* page = help(h);
    ASSERT_TRUE(page);
    EXPECT_TRUE(h.screenshot("shell-how-to-play-menu"));
    // A column a difficulty, in the rows' order: pairs; a pair's points under
    // 100 s, under 200 s, after that; the win's points; the time award for a
    // win in 60 s, 120 s, 240 s; the bonus at the start and what a turn takes.
    const char* const keys[] = {"Pairs", "Points", "Points2", "Points3", "Win",
                                "Time",  "Time2",  "Time3",   "Bonus",   "Turn"};
    struct Column {
        const char* name;
        const char* cells[10];
    };
    const Column columns[] = {
        {"Hard", {"26", "8", "7", "5", "75", "480", "360", "140", "999", "\u22122"}},
        {"Medium", {"20", "6", "5", "3", "50", "480", "270", "110", "600", "\u22121"}},
        {"Easy", {"14", "4", "3", "1", "25", "190", "130", "110", "300", "0"}},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.name);
        const std::string at = std::string("Figures/Columns/") + c.name + "/";
        auto cell = [&](const std::string& key) {
            auto* l = page->find<qe::Label>(at + key);
            return l ? l->text() : std::string("(none)");
        };
        EXPECT_EQ(cell("Name"), c.name);
        for (std::size_t i = 0; i < std::size(keys); ++i)
            EXPECT_EQ(cell(keys[i]), c.cells[i]) << keys[i];
    }
    const std::string bank = page->find<qe::Label>("Bank/BankText")->text();
    EXPECT_NE(bank.find("99999"), std::string::npos) << bank;
}

// Every text of the table fits its cell with room to spare, so that no two
// run together: the row names, the bands and every figure.
TEST(HowToPlay, TheFiguresTableHasRoomBetweenItsTexts) {
    qt::GameHarness h;
    h.toMenu();
    ASSERT_TRUE(h.press("HelpButton", h.menu()));
    h.frame();
    qe::Node* figures = help(h)->find("Figures");
    ASSERT_TRUE(figures);
    struct Box {
        std::string path;
        qe::Rect ink;
    };
    std::vector<Box> boxes;
    auto collect = [&](auto& self, qe::Node& n, const std::string& path) -> void {
        for (const auto& owned : n.children()) {
            qe::Node* child = owned.get();
            const std::string at = path.empty() ? child->name() : path + "/" + child->name();
            if (auto* l = dynamic_cast<qe::Label*>(child); l && !l->text().empty()) {
                qe::TextCache measure;
                const qe::Vec2 size = measure.measure(&h.renderer(), l->text(), l->style(), 0);
                const qe::Rect r = l->globalRect();
                ASSERT_LE(size.x + 8, r.w) << at << " \"" << l->text() << "\" is too wide";
                const float x = l->style().hAlign == qe::Align::Center ? r.x + (r.w - size.x) / 2
                                : l->style().hAlign == qe::Align::End  ? r.x + r.w - size.x
                                                                       : r.x;
                boxes.push_back({at, {x, r.y + (r.h - size.y) / 2, size.x, size.y}});
            }
            self(self, *child, at);
        }
    };
    collect(collect, *figures->find("Labels"), "Labels");
    collect(collect, *figures->find("Columns"), "Columns");
    ASSERT_GT(boxes.size(), 30u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const qe::Rect& a = boxes[i].ink;
            const qe::Rect& b = boxes[j].ink;
            const bool sameLine = a.y < b.y + b.h && b.y < a.y + a.h;
            if (!sameLine) continue;
            const float gap = a.x < b.x ? b.x - (a.x + a.w) : a.x - (b.x + b.w);
            EXPECT_GE(gap, 12.f) << boxes[i].path << " and " << boxes[j].path;
        }
}

}  // namespace
