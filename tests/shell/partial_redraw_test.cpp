// Partial redraw: after every kind of change the game goes through, the frame
// drawn in parts over the last one has the very pixels of the frame drawn
// whole, at the canvas's own size and at other scales, with the picture kept
// in the output (SDL's software renderer) or in a target texture (as on a
// GPU; here SDL's software renderer drawing into one, since no GPU renderer
// can be counted on where the tests run).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/rules.h"
#include "shell/title_splash.h"
#include "tests/shell/game_harness.h"

namespace {

using Keep = qe::Renderer::Keep;

struct Output {
    const char* what;
    float scale;
    Keep keep;
};
const Output kOutputs[] = {
    {"AtScale1", 1.f, Keep::InOutput},
    {"AtScale0_8", 0.8f, Keep::InOutput},
    {"AtScale1_5", 1.5f, Keep::InOutput},
    {"InATextureAtScale1", 1.f, Keep::InTexture},
    {"InATextureAtScale1_5", 1.5f, Keep::InTexture},
};

// Draws the frame as the game does (in parts), then whole, and compares.
::testing::AssertionResult partsMatchWhole(qt::GameHarness& h, const std::string& name) {
    h.tree().draw(h.renderer());
    h.tree().draw(h.renderer());  // a picture first shown from a stand-in has its own copy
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

class PartialRedraw : public ::testing::TestWithParam<Output> {};

TEST_P(PartialRedraw, EveryChangeOnTheBoardDrawsTheSamePixelsAsAWholeFrame) {
    qt::GameHarness h(qt::Record{{"difficulty", quorrin::rules::kHard}});
    h.setOutput(GetParam().scale, GetParam().keep);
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
        EXPECT_TRUE(partsMatchWhole(h, std::string(GetParam().what) + "-" + s.what));
    }
}

// The title drawn every frame as the game draws it: while things fade in,
// once it holds still, and after it has gone.
TEST_P(PartialRedraw, TheTitleDrawsTheSamePixelsAsWholeFrames) {
    qt::GameHarness h;
    h.setOutput(GetParam().scale, GetParam().keep);
    int ticks = 0;
    const struct {
        const char* what;
        double at;
    } moments[] = {
        {"the fan fades in", 0.5}, {"the title grows", 1.1}, {"the tagline in", 2.0},
        {"the title holds", 3.0},  {"the menu", 3.8},
    };
    for (const auto& m : moments) {
        for (const int until = static_cast<int>(m.at * 60); ticks < until; ++ticks) {
            h.advanceTicks(1);
            h.tree().draw(h.renderer());
        }
        EXPECT_EQ(h.screen("TitleSplash") != nullptr, m.at < 3.5) << m.what;
        EXPECT_TRUE(partsMatchWhole(h, std::string(GetParam().what) + "-" + m.what));
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, PartialRedraw, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PartialRedraw, AFrameThatChangesNothingIsNotDrawn) {
    qt::GameHarness h;
    for (int i = 0; i < 3 * 60; ++i) {
        h.advanceTicks(1);
        h.tree().draw(h.renderer());
    }
    h.advanceTicks(1);
    h.tree().markDirty();
    h.tree().draw(h.renderer());
    EXPECT_FALSE(h.renderer().changedWhole()) << "the title holding still";
    EXPECT_TRUE(h.renderer().changed().empty()) << "the title holding still";
    qe::Node* tagline = h.screen("TitleSplash/Tagline");
    ASSERT_TRUE(tagline);
    tagline->setModulate({1, 1, 1, 0.6f});
    h.tree().draw(h.renderer());
    EXPECT_FALSE(h.renderer().changedWhole()) << "the tagline fades";
    EXPECT_FALSE(h.renderer().changed().empty()) << "the tagline fades";
    EXPECT_TRUE(partsMatchWhole(h, "the tagline fades"));
}

// As the title's glow settles, after the tagline has come in (2.0 s to
// 2.2 s), only the glow moves: a frame draws again where its light has
// stepped, and the frames between its steps draw nothing.
TEST(PartialRedraw, TheSettlingGlowDrawsOnlyWhenItsLightSteps) {
    qt::GameHarness h;
    for (int i = 0; i < 2 * 60; ++i) {
        h.advanceTicks(1);
        h.tree().draw(h.renderer());
    }
    auto* title = h.game().find<quorrin::TitleSplash>("TitleSplash");
    ASSERT_TRUE(title);
    int steps = 0, still = 0;
    for (int i = 0; i < 12; ++i) {
        const float before = title->halos()[0]->modulate().a;
        h.advanceTicks(1);
        h.tree().draw(h.renderer());
        const bool stepped = title->halos()[0]->modulate().a != before;
        EXPECT_EQ(h.renderer().changed().empty(), !stepped) << "tick " << i;
        EXPECT_FALSE(h.renderer().changedWhole()) << "tick " << i;
        ++(stepped ? steps : still);
    }
    EXPECT_GT(steps, 0) << "the glow still settles";
    EXPECT_GT(still, steps) << "most frames draw nothing";
    EXPECT_TRUE(partsMatchWhole(h, "the glow settles"));
}

TEST(PartialRedraw, TheTitlesSecondFrameDrawsOnlyWhatChanged) {
    qt::GameHarness h;
    h.tree().draw(h.renderer());
    for (int frame = 2; frame <= 4; ++frame) {
        h.advanceTicks(1);
        h.tree().draw(h.renderer());
        EXPECT_FALSE(h.renderer().changedWhole()) << "frame " << frame;
    }
    EXPECT_TRUE(partsMatchWhole(h, "the title's first frames"));
}

// A second on an untouched board: only the counters that changed are drawn
// again, each in a small rectangle inside the HUD, at any scale.
TEST(PartialRedraw, TickingCountersRedrawOnlyTheirOwnRectangles) {
    for (const float scale : {1.f, 1.5f}) {
        SCOPED_TRACE(scale);
        qt::GameHarness h(qt::Record{{"difficulty", quorrin::rules::kHard}});
        h.setOutput(scale);
        h.startGame();
        h.advance(3.0);
        h.tree().draw(h.renderer());
        h.tree().draw(h.renderer());  // every picture has its own copy
        h.advance(1.0);
        h.tree().draw(h.renderer());
        EXPECT_FALSE(h.renderer().changedWhole());
        ASSERT_FALSE(h.renderer().changed().empty());
        const qe::Node* hud = h.game().find("HUD");
        ASSERT_TRUE(hud);
        long area = 0;
        for (const SDL_Rect& r : h.renderer().changed()) {
            area += long{r.w} * r.h;
            EXPECT_LE(r.w * r.h, 200 * 60 * scale * scale) << "a counter's rectangle";
        }
        EXPECT_LT(area, 1280 * 800 * scale * scale / 50) << "a small part of the frame";
    }
}

}  // namespace
