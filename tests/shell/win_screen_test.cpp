// The win screen: set-up when shown, the reveal of the four figures driven by
// their tints, WinSound2, the bank tally and play again.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/animation.h"
#include "engine/scene/controls.h"
#include "engine/scene/particles.h"
#include "tests/shell/game_harness.h"

namespace {

using quorrin::Palette;
// Both tints are white and differ in alpha alone. The screen compares with exact opacity, so a
// field at alpha 0.999 never starts its reveal.
constexpr qe::Color kOpaque{1, 1, 1, 1};
constexpr qe::Color kClear{1, 1, 1, 0};
// In the order in which the figures are revealed. The `values` arrays below are matched to these
// names by index, so a change of order here must be made there too.
const char* const kFields[] = {"scoreClear", "scoreTime", "scoreExtra", "scoreFinal"};

// A won game's figures, and the win screen opened as the end of a game opens
// it; its animations are held so that the tests move the tints themselves.
class WinScreen : public ::testing::Test {
protected:
    WinScreen() : h(qt::Record{{"difficulty", 3}}) {
        h.startGame();
        auto& gm = h.gm();
        // The three parts are all different and add up to the total, 81 + 155 + 165 = 401, so a
        // figure that lands in the wrong field is caught.
        gm.score = 81;
        gm.seconds = 155;
        gm.bonus = 165;
        gm.totalScore = 401;
        // The bank as the player last saw it; the record below already holds the new one, 100 +
        // 401 = 501. The tally counts from the first to the second.
        gm.bankScoreShow = 100;
        h.record()["bankScore"] = 501;
        // As after the last pair: the counters stand still.
        gm.secondsTimer->stop();
        gm.bonusTimer->stop();
        gm.is_Game_Running = false;
        h.shell().openWinScreen();
        win = h.winScreen();
        for (const char* p : {"AnimationPlayer", "AnimationPlayer2", "AnimationPlayer3"})
            win->find<qe::AnimationPlayer>(p)->stop();
        h.frame();
    }
    qe::Label* field(const char* name) {
        return win->find<qe::Label>(std::string("ScorePoints/") + name);
    }
    std::string text(const char* name) { return field(name)->text(); }
    void tint(const char* name, qe::Color c) { field(name)->setModulate(c); }
    // The time of the last tick run.
    double lastTick() { return static_cast<double>(h.tree().ticksDone()) / 60.0; }
    // `t` is an absolute time in seconds and must not lie before the present. Working out each
    // advance from the clock keeps small errors from adding up over a row of checks.
    void advanceTo(double t) { h.advance(t - h.now()); }
    // A running count since the harness was made, so a test that starts after some sounds must
    // compare differences.
    int sound2() { return h.starts("WinSound2"); }
    // Each figure shows its value exactly half a second after the one before,
    // the first half a second after `seen`, and the later ones wait meanwhile.
    void expectRevealsHalfASecondApartFrom(double seen) {
        const char* values[] = {"81", "155", "165", "401"};
        for (int i = 0; i < 4; ++i) {
            // With `seen` at 2.0 the figures are due at 2.5, 3.0, 3.5 and 4.0.
            const double due = seen + 0.5 * (i + 1);
            // The two checks stand 0.1 ms either side of the due time, far less than a tick of
            // about 16.7 ms, so a reveal that slips by even one tick fails.
            advanceTo(due - 0.0001);
            EXPECT_EQ(text(kFields[i]), "0") << kFields[i] << " before " << due;
            advanceTo(due + 0.0001);
            EXPECT_EQ(text(kFields[i]), values[i]) << kFields[i] << " at " << due;
            for (int j = i + 1; j < 4; ++j) EXPECT_EQ(text(kFields[j]), "0") << kFields[j];
        }
    }

    // gtest builds the fixture anew for each test, so each one has its own harness and its own
    // opened screen.
    qt::GameHarness h;
    // Points at the screen opened in the constructor. Once play again has been pressed the screen
    // goes away, and the tests ask `h.winScreen()` instead of using this.
    quorrin::WinScreenSplash* win = nullptr;
};

TEST_F(WinScreen, WhenShownEveryFieldWaitsAndTheBankShowsItsOldValue) {
    for (const char* p : {"Banner", "Panel"})
        EXPECT_TRUE(win->find<qe::ImageRect>(p)->image()->prefetched())
            << p << ": decoded before the frame that first shows it";
    EXPECT_EQ(h.starts("WinSound"), 1);
    EXPECT_FALSE(win->find("PlayAgainButton")->visible());
    EXPECT_EQ(win->find<qe::ColorRect>("Veil")->color(), Palette::boardTransparentColor);
    EXPECT_FALSE(h.gm().hud()->visible());
    for (const char* f : kFields) EXPECT_EQ(text(f), "0") << f;
    EXPECT_EQ(text("scoreTotal"), "100");
    // These flags read the other way round from what the player sees: true while a field still
    // waits with its "0", false once its value has been revealed.
    EXPECT_TRUE(win->scoreVisible && win->timeVisible && win->bonusVisible && win->totalVisible);
    EXPECT_FALSE(win->tallyScore);
    EXPECT_FALSE(win->find<qe::AnimationPlayer>("AnimationPlayer2")->isPlaying());
}

TEST_F(WinScreen, FieldsOpaqueTogetherRevealHalfASecondApart) {
    for (const char* f : kFields) tint(f, kOpaque);
    h.advanceTicks(1);
    expectRevealsHalfASecondApartFrom(lastTick());  // the tick that found them opaque
    EXPECT_FALSE(win->scoreVisible || win->timeVisible || win->bonusVisible || win->totalVisible);
    EXPECT_EQ(sound2(), 0) << "a reveal itself is silent; the animation chooses its sounds";
}

TEST_F(WinScreen, RevealTimesCountFromTheTickTheAnimationShowsTheFields) {
    // The screen's own "showScore" turns all four fields opaque in one tick.
    win->find<qe::AnimationPlayer>("AnimationPlayer3")->play("showScore");
    while (field("scoreClear")->modulate() != kOpaque) h.advanceTicks(1);
    // The loop stops at the first tick that leaves the field opaque, so this is the tick from
    // which the half seconds count.
    const double shown = lastTick();
    for (const char* f : kFields) ASSERT_EQ(field(f)->modulate(), kOpaque) << f;
    const char* values[] = {"81", "155", "165", "401"};
    for (int i = 0; i < 4; ++i) {
        const double due = shown + 0.5 * (i + 1);
        advanceTo(due - 0.002);
        EXPECT_EQ(text(kFields[i]), "0") << kFields[i] << " before " << due;
        // Just the figures already landed have sounded: before the third, at i = 2, the count is
        // 2. Since a reveal is silent by itself, these sounds come from the running animation.
        EXPECT_EQ(sound2(), i);
        advanceTo(due + 0.0001);
        EXPECT_EQ(text(kFields[i]), values[i]) << kFields[i] << " at " << due;
        EXPECT_EQ(sound2(), i + 1) << "each figure lands with its sound";
    }
}

// The program draws as fast as it can while the screen animates, so its frames
// come a little after the ticks they run; the reveals keep to the ticks.
TEST_F(WinScreen, AFrameThatComesLateMakesNoRevealLate) {
    for (const char* f : kFields) tint(f, kOpaque);
    // The next tick's time in clock units. The clock is then set 4 ms past it, less than a whole
    // tick, so the frame runs this one tick and no other.
    const qe::Time tick = (h.tree().ticksDone() + 1) * qe::kTickUnits;
    h.clock().set(tick + qe::seconds(0.004));
    h.frame();
    ASSERT_EQ(h.tree().ticksDone() * qe::kTickUnits, tick) << "the tick that sees the fields";
    // Counted from the tick, not from the frame. Delays measured from the late frame would leave
    // each figure at "0" when it is checked 0.1 ms after its due time.
    expectRevealsHalfASecondApartFrom(qe::toSeconds(tick));
}

TEST_F(WinScreen, AFieldNeverExactlyOpaqueKeepsItsPlaceholderAndBlocksNothing) {
    tint("scoreClear", {1, 1, 1, 0.999f});
    tint("scoreTime", kOpaque);
    // Enough for the tick that sees the tint and the half second after it. A field waiting behind
    // `scoreClear` would need a full second, so "155" here shows that the first field never took a
    // turn.
    h.advance(0.6);
    EXPECT_EQ(text("scoreClear"), "0");
    EXPECT_EQ(text("scoreTime"), "155");
    h.advance(3);
    EXPECT_EQ(text("scoreClear"), "0");
    EXPECT_TRUE(win->scoreVisible);
}

TEST_F(WinScreen, APendingRevealHoldsBackLaterFieldsAndTheTally) {
    win->tallyScore = true;
    tint("scoreClear", kOpaque);
    h.advanceTicks(1);
    // Taken after the tick that starts the reveal, so whatever that tick did to the count is left
    // out of the comparison.
    const auto show = h.gm().bankScoreShow;
    tint("scoreTime", kOpaque);
    h.advance(0.4);
    EXPECT_EQ(h.gm().bankScoreShow, show) << "the tally waits for the reveal";
    EXPECT_EQ(text("scoreTime"), "0");
    // A reveal runs to its end even if the tint moves meanwhile.
    tint("scoreClear", {1, 0.5f, 1, 1});
    // 0.4 + 0.11 = 0.51 s since the tick that saw the field opaque, just past its half second.
    h.advance(0.11);
    EXPECT_EQ(text("scoreClear"), "81");
}

TEST_F(WinScreen, HidingARevealedFieldAgainSoundsForAllButTheBoardPoints) {
    for (const char* f : kFields) tint(f, kOpaque);
    // Four reveals half a second apart end 2.0 s after the tick that sees the tints; the rest is
    // margin.
    h.advance(2.2);
    ASSERT_FALSE(win->totalVisible);
    ASSERT_EQ(sound2(), 0);

    tint("scoreClear", kClear);
    h.advanceTicks(3);
    EXPECT_EQ(sound2(), 0);
    EXPECT_EQ(text("scoreClear"), "0");
    // Hiding puts the flag back to waiting, which is what lets the field reveal its value a second
    // time.
    EXPECT_TRUE(win->scoreVisible);
    int expected = 0;
    for (const char* f : {"scoreTime", "scoreExtra", "scoreFinal"}) {
        tint(f, kClear);
        h.advanceTicks(5);
        EXPECT_EQ(sound2(), ++expected) << f << " sounds once, not every tick";
        EXPECT_EQ(text(f), "0");
    }
    // Shown again, the field reveals its value once more.
    tint("scoreTime", kOpaque);
    h.advance(0.6);
    EXPECT_EQ(text("scoreTime"), "155");
}

// Runs the tally to its end: every value `scoreTotal` shows, one per tick.
std::vector<std::int64_t> tally(qt::GameHarness& h, quorrin::WinScreenSplash* win) {
    std::vector<std::int64_t> shown;
    // Set by hand here; the screen clears it itself when the bank is reached, and that ends the
    // loop.
    win->tallyScore = true;
    // The limit, about 33 s of game time, turns a tally that never ends into a failed check
    // instead of a hang.
    for (int i = 0; i < 2000 && win->tallyScore; ++i) {
        h.advanceTicks(1);
        shown.push_back(std::stoll(win->find<qe::Label>("ScorePoints/scoreTotal")->text()));
        // The button must appear in the very tick that ends the tally, neither earlier nor later.
        EXPECT_EQ(win->find("PlayAgainButton")->visible(), !win->tallyScore);
    }
    return shown;
}

struct TallyCase {
    const char* name;
    // `before` is the score on show when the tally starts, `bank` the one in the record where it
    // must end.
    std::int64_t before, bank;
    std::vector<std::int64_t> expected;  // empty: only check the rule and the end
};
// gtest finds this by argument-dependent lookup and prints the case's name in its messages instead
// of the raw bytes.
void PrintTo(const TallyCase& c, std::ostream* os) {
    *os << c.name;
}

// `WinScreen` is already a gtest fixture, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class Tally : public WinScreen, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(Tally, CountsUpByAFifthOfTheWayToAHundredAboveAndEndsOnTheBank) {
    const TallyCase& c = GetParam();
    h.gm().bankScoreShow = c.before;
    h.record()["bankScore"] = c.bank;
    const int soundsBefore = sound2();
    auto shown = tally(h, win);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), c.bank);
    EXPECT_FALSE(win->tallyScore);
    EXPECT_TRUE(win->find("PlayAgainButton")->visible());
    // One sound per step; the last tick shows the bank exactly, without a step.
    EXPECT_EQ(sound2() - soundsBefore, static_cast<int>(shown.size()) - 1);
    std::int64_t prev = c.before;
    // The last value is left out because it is the bank itself, not a step. Writing `i + 1 < size`
    // also avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        EXPECT_LE(prev, c.bank);
        // Each step covers 0.05 of the distance to a point 100 above the bank. From 995 with a
        // bank of 1000 that is 995 + 105 * 0.05 = 1000.25, shown as 1000; the next step gives
        // 1005.
        EXPECT_EQ(shown[i], std::llround(prev + (c.bank + 100 - prev) * 0.05));
        // A step starts at or below the bank, so at least 100 remain and 0.05 of that is at least
        // 5. Aiming at the bank itself would make the steps shrink towards nothing.
        EXPECT_GE(shown[i] - prev, 5);
        prev = shown[i];
    }
    // Reaching the bank is not enough to stop: 1000 on a bank of 1000 still steps to 1005, and
    // only then does the last tick show 1000.
    EXPECT_GT(shown[shown.size() - 2], c.bank) << "the last step passes the bank";
    if (!c.expected.empty()) {
        EXPECT_EQ(shown, c.expected);
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    WinScreen, Tally,
    ::testing::Values(TallyCase{"FromOldBank", 100, 501, {}},
                      TallyCase{"LandingOnTheBankTakesOneMoreStep", 995, 1000, {1000, 1005, 1000}},
                      TallyCase{"BankAlreadyAtTheCap", 99999, 99999, {100004, 99999}},
                      TallyCase{"FromNothing", 0, 843, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinScreen, PlayAgainStartsANewGame) {
    // Starting at the bank keeps the tally short: one step to 506, then 501. It has to finish,
    // since the button stays hidden until then.
    h.gm().bankScoreShow = 501;
    tally(h, win);
    // Only the addresses are kept for comparison; the old cards may be gone after the new deal, so
    // these pointers must not be followed.
    const std::set<quorrin::Card*> oldDeck(h.gm().deck.begin(), h.gm().deck.end());
    ASSERT_TRUE(h.press("PlayAgainButton", win));
    h.frame();
    EXPECT_FALSE(h.winScreen());
    EXPECT_TRUE(h.gm().hud()->visible());
    EXPECT_TRUE(h.gm().is_Game_Running);
    EXPECT_EQ(h.gm().grid()->modulate(), Palette::btnColorStandard);
    EXPECT_EQ(h.gm().score, 0);
    for (quorrin::Card* c : h.gm().deck) EXPECT_FALSE(oldDeck.count(c));
    EXPECT_FALSE(h.tree().paused());
}

TEST_F(WinScreen, RevealsStillPendingWhenPlayAgainIsPressedGoWithTheScreen) {
    h.gm().bankScoreShow = 501;
    tally(h, win);
    // A field hidden and shown again has a reveal pending when the player leaves.
    tint("scoreTime", kClear);
    h.advanceTicks(1);
    tint("scoreTime", kOpaque);
    h.advanceTicks(1);
    // Taken with the reveal already pending, so a sound made by hiding the field is not counted
    // against the screen that has gone.
    const int sounds = sound2();
    ASSERT_TRUE(h.press("PlayAgainButton", win));
    h.frame();
    ASSERT_FALSE(h.winScreen());
    // Twice the half-second delay, so a wait that outlived its screen would have come due by now.
    h.advance(1);
    EXPECT_EQ(sound2(), sounds);
    EXPECT_TRUE(h.gm().is_Game_Running);
    EXPECT_EQ(h.tree().pendingWaits(), 0u) << "nothing of the screen is left waiting";
}

// The whole screen as a won game opens it: its own animations drive the reveal.
class WonGame : public ::testing::TestWithParam<bool> {};

// Run with animations on and off: only the confetti and sparks depend on the setting, while
// figures, tally and button must come out the same.
TEST_P(WonGame, RevealsTalliesAndOffersANewGame) {
    const bool animations = GetParam();
    qt::GameHarness h(qt::Record{{"difficulty", 3},
                                 {"bankScore", 250},
                                 {"animationsEnabled", animations},
                                 {"animationsWasEnabled", animations}});
    h.startGame();
    h.winGame();
    auto* win = h.winScreen();
    ASSERT_TRUE(win);
    EXPECT_FALSE(h.gm().is_Game_Running);
    EXPECT_EQ(h.starts("WinSound"), 1);
    for (const char* e : {"ConfettiLeft", "ConfettiRight", "SparksLeft", "SparksRight"})
        EXPECT_EQ(win->find<qe::Particles>(e)->emitting(), animations) << e;
    const auto bank = h.record()["bankScore"].get<std::int64_t>();
    EXPECT_EQ(bank, 250 + h.gm().totalScore);
    // The new bank is in the saved file as soon as the screen opens, before the tally has shown
    // any of it.
    EXPECT_EQ(h.fileRecord()["bankScore"], bank);

    // This player holds "showScore", which makes the fields opaque. Waiting for it first leaves
    // the 600 ticks below, ten seconds, to the reveals and the tally.
    auto* player3 = win->find<qe::AnimationPlayer>("AnimationPlayer3");
    while (!player3->isPlaying()) h.advanceTicks(1);
    for (int i = 0; i < 600 && !win->find("PlayAgainButton")->visible(); ++i) h.advanceTicks(1);
    ASSERT_TRUE(win->find("PlayAgainButton")->visible());
    auto text = [&](const char* f) {
        return win->find<qe::Label>(std::string("ScorePoints/") + f)->text();
    };
    EXPECT_EQ(text("scoreClear"), std::to_string(h.gm().score));
    EXPECT_EQ(text("scoreTime"), std::to_string(h.gm().seconds));
    EXPECT_EQ(text("scoreExtra"), std::to_string(h.gm().bonus));
    EXPECT_EQ(text("scoreFinal"), std::to_string(h.gm().totalScore));
    EXPECT_EQ(text("scoreTotal"), std::to_string(bank));
    // A lower bound, because each step of the tally plays the same sound as the figures do.
    EXPECT_GE(h.starts("WinSound2"), 4) << "each figure lands with a sound";
    ASSERT_TRUE(h.press("PlayAgainButton", win));
    h.frame();
    EXPECT_TRUE(h.gm().is_Game_Running);
}

TEST(WinScreenAgain, TheNextWinOpensAFreshScreen) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}});
    h.startGame();
    h.winGame();
    auto* first = h.winScreen();
    for (int i = 0; i < 1200 && !first->find("PlayAgainButton")->visible(); ++i) h.advanceTicks(1);
    ASSERT_TRUE(h.press("PlayAgainButton", first));
    h.frame();
    ASSERT_FALSE(h.winScreen());
    // Read before the second win adds to it: the fresh screen must open on this older value and
    // leave the gain to its tally.
    const auto bankBefore = h.record()["bankScore"].get<std::int64_t>();

    h.winGame();
    auto* second = h.winScreen();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->find("PlayAgainButton")->visible());
    EXPECT_TRUE(second->scoreVisible && second->timeVisible && second->bonusVisible &&
                second->totalVisible);
    EXPECT_FALSE(second->tallyScore);
    for (const char* f : kFields)
        EXPECT_EQ(second->find<qe::Label>(std::string("ScorePoints/") + f)->text(), "0") << f;
    EXPECT_EQ(second->find<qe::Label>("ScorePoints/scoreTotal")->text(),
              std::to_string(bankBefore));
    // The count runs on across both games, one for each win.
    EXPECT_EQ(h.starts("WinSound"), 2);
}

INSTANTIATE_TEST_SUITE_P(WinScreen, WonGame, ::testing::Bool(), [](const auto& info) {
    return info.param ? "AnimationsOn" : "AnimationsOff";
});

}  // namespace
