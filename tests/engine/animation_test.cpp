// Keyframe animations and particles.
#include "engine/scene/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/controls.h"
#include "engine/scene/particles.h"
#include "tests/harness/headless.h"

namespace {

using qe::AnimationPlayer;
using qe::Color;
using qe::Vec2;

// Runs the keyframe player and the particle emitter on a headless tree, where tests step time by
// hand at 60 ticks a second and then read the nodes' state. The fixture puts a box and a player
// side by side under one screen node, and the tracks' paths start from that screen. Method calls
// and finished notices are recorded in two lists, in the order they arrive, so tests can check
// both count and order. The handlers hold the fixture's address, so it must stay where it was
// built.
struct AnimFixture {
    qt::Headless h;
    qe::Node* screen;
    qe::ColorRect* box;
    AnimationPlayer* player;
    std::vector<std::string> calls;
    std::vector<std::string> finished;

    AnimFixture() {
        screen = h.root().make<qe::Node>("Screen");
        box = screen->make<qe::ColorRect>("Box");
        box->setRect({0, 0, 50, 50});
        player = screen->make<AnimationPlayer>("Anim");
        // The name is captured by value, so each handler records its own; the literals outlive the
        // loop.
        for (const char* m : {"start", "middle", "end"})
            screen->bindMethod(m, [this, m] { calls.push_back(m); });
        player->finished.connect([this](const std::string& n) { finished.push_back(n); });
    }
};

// A one-second clip shared by several tests. The bool in each track marks a discrete one, which
// switches at its key instead of blending. The slide ends at 0.35 s, well before the clip does, so
// tests can see a track hold its last value while others still run.
qe::Animation fadeAndSlide() {
    qe::Animation a;
    a.length = 1.0;
    a.tracks.push_back(
        {"Box", "modulate", false, {{0.0, Color{1, 1, 1, 1}}, {1.0, Color{0, 0, 0, 0}}}});
    a.tracks.push_back({"Box", "position", false, {{0.0, Vec2{0, 0}}, {0.35, Vec2{100, 37.3f}}}});
    a.tracks.push_back({"Box", "visible", true, {{0.0, true}, {0.5, false}}});
    a.calls = {{0.0, "start"}, {0.5, "middle"}, {1.0, "end"}};
    return a;
}

TEST(Animation, KeysInterpolateAndTheLastKeyIsExact) {
    AnimFixture f;
    f.player->add("fade", fadeAndSlide());
    f.player->play("fade");
    EXPECT_EQ(f.calls, std::vector<std::string>{"start"}) << "a key at 0 fires on play";
    f.h.advanceTicks(15);  // 0.25 s
    // A quarter of the way from 1 to 0 leaves 0.75. The slide is measured against its own 0.35 s,
    // not the clip's length, so x is about 71.4.
    EXPECT_NEAR(f.box->modulate().a, 0.75f, 1e-5f);
    EXPECT_NEAR(f.box->position().x, 100.f * 0.25f / 0.35f, 1e-3f);
    EXPECT_TRUE(f.box->visible());
    f.h.advanceTicks(6);  // 0.35 s: the position track's last key, exactly
    // Compared with ==, so a blend that only comes close to the last key would fail.
    EXPECT_EQ(f.box->position(), (Vec2{100, 37.3f}));
    f.h.advanceTicks(9);  // 0.5 s
    EXPECT_FALSE(f.box->visible()) << "a discrete key switches on its time";
    EXPECT_EQ(f.calls, (std::vector<std::string>{"start", "middle"}));
    EXPECT_TRUE(f.finished.empty());
    // These 30 ticks complete the 60 that make up the one-second clip.
    f.h.advanceTicks(30);
    EXPECT_EQ(f.box->modulate(), (Color{0, 0, 0, 0}));
    EXPECT_EQ(f.box->position(), (Vec2{100, 37.3f}));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"start", "middle", "end"}));
    EXPECT_EQ(f.finished, std::vector<std::string>{"fade"});
    EXPECT_FALSE(f.player->isPlaying());
    // Running far past the end would expose a last call or a notice that repeats.
    f.h.advance(3.0);
    EXPECT_EQ(f.calls.size(), 3u) << "each call key fires once";
    EXPECT_EQ(f.finished.size(), 1u);
    EXPECT_FALSE(f.h.tree().needsTicks()) << "a finished animation lets the program sleep";
}

TEST(Animation, LoopingFiresItsCallsOncePerRound) {
    AnimFixture f;
    qe::Animation a = fadeAndSlide();
    a.loop = true;
    f.player->add("pulse", a);
    f.player->play("pulse");
    f.h.advance(3.0);
    // The middle key is passed at 0.5, 1.5 and 2.5 s. It lies clear of the seam between rounds, so
    // the count does not depend on how the exact end at 3.0 s is handled.
    EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), "middle"), 3);
    EXPECT_TRUE(f.finished.empty());
    EXPECT_TRUE(f.player->isPlaying());
    f.player->stop();
    f.h.advance(1.0);
    EXPECT_TRUE(f.finished.empty()) << "stopping gives no notice";
}

TEST(Animation, PlayingAgainRestartsAndStandsStillWhilePaused) {
    AnimFixture f;
    f.player->add("fade", fadeAndSlide());
    f.player->play("fade");
    f.h.advanceTicks(30);
    f.h.tree().setPaused(true);
    f.h.advance(2.0);
    // The 30 ticks before the pause reached 0.5 s; the two paused seconds must add nothing.
    EXPECT_NEAR(f.player->position(), 0.5, 1e-9);
    f.h.tree().setPaused(false);
    f.player->play("fade");
    EXPECT_EQ(f.player->position(), 0.0);
    // No tick has run since play, so the first keys must be applied by play itself.
    EXPECT_EQ(f.box->modulate(), Color::white());
    f.h.advance(1.0);
    // One notice only: the run that was cut short by the restart gives none.
    EXPECT_EQ(f.finished, std::vector<std::string>{"fade"});
}

TEST(Animation, FinishedHandlerMayStartAnother) {
    AnimFixture f;
    f.player->add("one", fadeAndSlide());
    f.player->add("two", fadeAndSlide());
    // This calls play from inside the finished notice, so the player must not clear its playing
    // state after telling its listeners, or the second clip would be lost.
    f.player->finished.connect([&](const std::string& n) {
        if (n == "one") f.player->play("two");
    });
    f.player->play("one");
    f.h.advance(2.5);
    EXPECT_EQ(f.finished, (std::vector<std::string>{"one", "two"}));
}

TEST(Animation, DrivesDisabledScaleColourAndNumbers) {
    AnimFixture f;
    auto* b = f.screen->make<qe::ImageButton>("Btn");
    qe::Animation a;
    a.length = 0.5;
    a.tracks.push_back({"Btn", "disabled", true, {{0.0, true}, {0.5, false}}});
    a.tracks.push_back({"Btn", "scale", false, {{0.0, Vec2{0, 0}}, {0.5, Vec2{2, 1}}}});
    a.tracks.push_back(
        {"Box", "color", false, {{0.0, Color{1, 0, 0, 1}}, {0.5, Color{0, 0, 1, 1}}}});
    // The path "." is the screen itself, and the part after "number:" is the name under which the
    // value is read back below.
    a.tracks.push_back({".", "number:tally", false, {{0.0, 0.f}, {0.5, 1000.f}}});
    f.player->add("show", a);
    // Empty text means that every track found its node and its property.
    EXPECT_EQ(f.player->check(), "");
    f.player->play("show");
    EXPECT_TRUE(b->disabled());
    // 15 ticks are half of this 0.5 s clip, so each blended value stands midway: scale x 1, red
    // 0.5, tally 500.
    f.h.advanceTicks(15);
    EXPECT_NEAR(b->scale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.box->color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(f.screen->number("tally"), 500.f, 1e-2f);
    f.h.advanceTicks(15);
    EXPECT_FALSE(b->disabled());
    EXPECT_EQ(f.screen->number("tally"), 1000.f);
}

TEST(Animation, CheckNamesWhatIsMissing) {
    AnimFixture f;
    qe::Animation a;
    a.tracks.push_back({"Nowhere", "modulate", false, {{0.0, Color{}}}});
    f.player->add("bad", a);
    EXPECT_NE(f.player->check().find("Nowhere"), std::string::npos);
    qe::Animation b;
    b.tracks.push_back({"Box", "disabled", true, {{0.0, true}}});  // a rect is not a button
    // A second fixture keeps the first bad clip out of this check's answer.
    AnimFixture g;
    g.player->add("bad", b);
    EXPECT_NE(g.player->check().find("disabled"), std::string::npos);
}

TEST(Particles, SwitchOnAndOff) {
    qt::Headless h;
    auto* p = h.root().make<qe::Particles>("Confetti");
    p->setRect({640, 400, 0, 0});
    p->rate = 120;
    p->lifetime = 1.0f;
    p->colors = {Color{1, 0.3f, 0.3f, 1}, Color{0.3f, 1, 0.3f, 1}};
    EXPECT_EQ(p->alive(), 0u);
    EXPECT_FALSE(h.tree().needsTicks());
    p->setEmitting(true);
    h.advance(0.5);
    // 120 a second for half a second makes 60, with a little room for how births fall on ticks.
    EXPECT_NEAR(static_cast<double>(p->alive()), 60.0, 2.0);
    EXPECT_TRUE(h.screenshot("engine-particles"));
    p->setEmitting(false);
    size_t before = p->alive();
    h.advance(0.1);
    // At most, not equal: particles may still die during this tenth of a second.
    EXPECT_LE(p->alive(), before) << "no new ones once off";
    h.advance(2.0);  // longer than the longest life
    EXPECT_EQ(p->alive(), 0u);
    EXPECT_FALSE(h.tree().needsTicks())
        << "an emitter that is off and empty lets the program sleep";
}

TEST(Particles, StandStillWhilePaused) {
    qt::Headless h;
    auto* p = h.root().make<qe::Particles>("Sparks");
    p->setEmitting(true);
    h.advance(0.5);
    size_t n = p->alive();
    // Emitting stays on, so the steady count below comes from the pause and not from a
    // switched-off emitter.
    h.tree().setPaused(true);
    h.advance(1.0);
    EXPECT_EQ(p->alive(), n);
}

}  // namespace
