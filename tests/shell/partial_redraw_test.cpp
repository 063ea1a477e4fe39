// Drawing only what changed: after every kind of change the game goes through,
// the frame drawn in parts over the last one has the very pixels of the frame
// drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/rules.h"
#include "tests/shell/game_harness.h"

namespace {

// Draws the frame as the game does (in parts), then whole, and compares.
::testing::AssertionResult partsMatchWhole(qt::GameHarness& h, const std::string& name) {
    h.tree().draw(h.renderer());
    h.tree().draw(h.renderer());  // a picture first shown roughly now has its own copy
    std::vector<uint32_t> parts = h.pixels();
    h.renderer().redrawWhole();
    h.tree().markDirty();
    h.tree().draw(h.renderer());
    std::vector<uint32_t> whole = h.pixels();
    int w = h.renderer().surface()->w;
    for (size_t i = 0; i < whole.size(); ++i)
        if (parts[i] != whole[i]) {
            h.screenshot("partial-mismatch-" + name);
            return ::testing::AssertionFailure()
                   << name << ": pixel (" << i % w << ", " << i / w << ") is " << std::hex
                   << parts[i] << " drawn in parts, " << whole[i] << " drawn whole";
        }
    return ::testing::AssertionSuccess();
}

struct Step {
    const char* what;
    std::function<void(qt::GameHarness&)> run;
};

TEST(PartialRedraw, EveryChangeOnTheBoardDrawsTheSamePixelsAsAWholeFrame) {
    qt::GameHarness h(qt::Record{{"difficulty", quorrin::rules::kHard}});
    h.startGame();
    h.advance(3.0);
    h.tree().draw(h.renderer());
    auto cards = [&h] { return h.gm().deck; };
    const Step steps[] = {
        {"the counters tick", [](qt::GameHarness& g) { g.advance(1.0); }},
        {"the counters tick again, over what is under them",
         [](qt::GameHarness& g) { g.advance(1.0); }},
        {"a card is hovered",
         [&](qt::GameHarness& g) {
             qe::Rect r = cards()[5]->globalRect();
             g.moveTo({r.x + r.w / 2, r.y + r.h / 2});
         }},
        {"the pointer moves to the next card",
         [&](qt::GameHarness& g) {
             qe::Rect r = cards()[6]->globalRect();
             g.moveTo({r.x + r.w / 2, r.y + r.h / 2});
         }},
        {"a card turns, half-way",
         [&](qt::GameHarness& g) {
             ASSERT_TRUE(g.press("", cards()[6]));
             g.advanceTicks(4);
         }},
        {"the card has turned", [](qt::GameHarness& g) { g.advance(0.6); }},
        {"a pair is found and leaves",
         [](qt::GameHarness& g) {
             g.pressMatchingPair(1);
             g.advanceTicks(10);
         }},
        {"the pair is gone", [](qt::GameHarness& g) { g.advance(2.0); }},
        {"the keyboard focus shows", [](qt::GameHarness& g) { g.key(qe::Key::Tab); }},
        {"the pause menu opens",
         [](qt::GameHarness& g) {
             ASSERT_TRUE(g.press("HUD/ButtonMenu", &g.game()));
             g.advance(0.5);
         }},
        {"the game goes on",
         [](qt::GameHarness& g) {
             ASSERT_TRUE(g.press("ResumeButton", g.menu()));
             g.advance(0.5);
         }},
    };
    for (const Step& s : steps) {
        s.run(h);
        EXPECT_TRUE(partsMatchWhole(h, s.what));
    }
}

// The title in its glow, drawn every frame as the game draws it: while things
// fade in under a changing glow, once it holds still, and after it has gone.
TEST(PartialRedraw, TheGlowingTitleDrawsTheSamePixelsAsWholeFrames) {
    qt::GameHarness h;
    int ticks = 0;
    const struct {
        const char* what;
        double at;
    } moments[] = {
        {"the fan fades in", 0.5}, {"the glow at its strongest", 1.1},
        {"the tagline in", 2.0},   {"the glow has settled", 2.4},
        {"the title holds", 3.0},  {"the menu, the glow gone", 3.8},
    };
    for (const auto& m : moments) {
        for (const int until = static_cast<int>(m.at * 60); ticks < until; ++ticks) {
            h.advanceTicks(1);
            h.tree().draw(h.renderer());
        }
        EXPECT_EQ(h.screen("TitleSplash") != nullptr, m.at < 3.5) << m.what;
        EXPECT_TRUE(partsMatchWhole(h, m.what));
    }
}

TEST(PartialRedraw, UnderTheGlowOnlyWhatChangedIsDrawnAgain) {
    qt::GameHarness h;
    for (int i = 0; i < 3 * 60; ++i) {
        h.advanceTicks(1);
        h.tree().draw(h.renderer());
    }
    ASSERT_TRUE(h.screen("TitleSplash/Logo/LogoGlow"));
    h.advanceTicks(1);
    h.tree().draw(h.renderer());
    EXPECT_FALSE(h.renderer().changedWhole()) << "the title holding still";
    EXPECT_TRUE(h.renderer().changed().empty()) << "the title holding still";
    qe::Node* tagline = h.screen("TitleSplash/Tagline");
    ASSERT_TRUE(tagline);
    tagline->setModulate({1, 1, 1, 0.6f});
    h.tree().draw(h.renderer());
    EXPECT_FALSE(h.renderer().changedWhole()) << "the tagline and its halo";
    EXPECT_FALSE(h.renderer().changed().empty()) << "the tagline and its halo";
    EXPECT_TRUE(partsMatchWhole(h, "the tagline fades under the glow"));
}

// The first frame (the felt and the vignette) is taken as the underlay once it
// is shown, and the second draws only what has begun to fade in over it; the
// same when the renderer has readied its memory ahead, as the game's does.
TEST(PartialRedraw, TheTitlesSecondFrameDrawsOnlyWhatChanged) {
    std::vector<uint32_t> shown[2];
    for (int ahead = 0; ahead < 2; ++ahead) {
        SCOPED_TRACE(ahead ? "readied ahead" : "not readied");
        qt::GameHarness h;
        if (ahead) h.renderer().readyAhead();
        h.tree().draw(h.renderer());
        ASSERT_TRUE(h.screen("TitleSplash/Logo/LogoGlow"));
        EXPECT_TRUE(h.renderer().changedWhole()) << "the first frame";
        for (int frame = 2; frame <= 4; ++frame) {
            h.advanceTicks(1);
            h.tree().draw(h.renderer());
            EXPECT_FALSE(h.renderer().changedWhole()) << "frame " << frame;
            EXPECT_FALSE(h.renderer().changed().empty()) << "frame " << frame;
        }
        shown[ahead] = h.pixels();
        EXPECT_TRUE(partsMatchWhole(h, "the title's first frames"));
    }
    EXPECT_TRUE(shown[0] == shown[1]);
}

TEST(PartialRedraw, TickingCountersRedrawOnlyPartOfTheBoard) {
    qt::GameHarness h(qt::Record{{"difficulty", quorrin::rules::kHard}});
    h.startGame();
    h.advance(3.0);
    h.tree().draw(h.renderer());
    h.tree().draw(h.renderer());  // every picture has shown its pixels and has its own copy
    h.advance(1.0);
    h.tree().draw(h.renderer());
    EXPECT_FALSE(h.renderer().changedWhole());
    EXPECT_FALSE(h.renderer().changed().empty());
}

}  // namespace
