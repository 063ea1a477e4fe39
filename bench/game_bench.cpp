// The heaviest frames as the game draws them: the whole game booted headless
// (the session, its templates and generated art) on the offscreen software
// renderer at 1280 x 800 or 1920 x 1200 (argument scale_x100: 100 or 150),
// one frame per iteration. Besides the mean, each
// reports its slowest frames as p99_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/scene/animation.h"
#include "match/rules.h"
#include "tests/shell/game_harness.h"

namespace {

// Times each frame, for the 99th percentile.
class FrameTimes {
public:
    void start() { t0_ = std::chrono::steady_clock::now(); }
    void stop() {
        auto d = std::chrono::steady_clock::now() - t0_;
        ms_.push_back(std::chrono::duration<double, std::milli>(d).count());
    }
    void report(benchmark::State& state) {
        if (ms_.empty()) return;
        std::sort(ms_.begin(), ms_.end());
        size_t at = std::min(ms_.size() - 1, ms_.size() * 99 / 100);
        state.counters["p99_ms"] = ms_[at];
    }

private:
    std::chrono::steady_clock::time_point t0_;
    std::vector<double> ms_;
};

// One sixtieth of a second on, then the picture as the window would get it:
// only what changed, or (`whole`) all of it.
void tickAndDraw(qt::GameHarness& h, bool whole = false) {
    h.advanceTicks(1);
    if (whole) {
        h.renderer().redrawWhole();
        h.tree().markDirty();
    }
    h.tree().draw(h.renderer());
}

// The title as the game shows it, from its second frame (the first belongs to
// start-up) to where its glow settles (2.2 s): the fan, the logo and the
// tagline fading in under their changing halos, each appearing for the first
// time, each frame drawing only what changed.
// Every pass boots the game afresh, since the title closes at 3.5 s.
void BM_GameTitleFrame(benchmark::State& state) {
    constexpr int kSettled = 132;  // 2.2 s of ticks
    std::unique_ptr<qt::GameHarness> h;
    int frame = kSettled;
    FrameTimes times;
    for (auto _ : state) {
        if (frame == kSettled) {
            state.PauseTiming();
            h.reset();
            h = std::make_unique<qt::GameHarness>();
            h->setOutput(static_cast<float>(state.range(0)) / 100);
            if (!h->game().find<qe::AnimationPlayer>("TitleSplash/Intro")) {
                state.SkipWithError("no title");
                return;
            }
            h->tree().draw(h->renderer());
            frame = 0;
            state.ResumeTiming();
        }
        times.start();
        tickAndDraw(*h);
        times.stop();
        ++frame;
    }
    times.report(state);
}
BENCHMARK(BM_GameTitleFrame)
    ->ArgName("scale_x100")
    ->Arg(100)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond);

// A hard game's 52 cards dealt face down with the HUD, the whole frame drawn.
void BM_GameBoardFrame(benchmark::State& state) {
    qt::GameHarness h(qt::Record{{"difficulty", quorrin::rules::kHard}});
    h.setOutput(static_cast<float>(state.range(0)) / 100);
    h.startGame();
    h.advance(3.0);  // the deal has landed
    FrameTimes times;
    for (auto _ : state) {
        times.start();
        tickAndDraw(h, true);
        times.stop();
    }
    times.report(state);
}
BENCHMARK(BM_GameBoardFrame)
    ->ArgName("scale_x100")
    ->Arg(100)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond);

// The same board left alone: a second on, the counters change, and the frame
// is drawn as the game draws it (partial redraw: only the counters).
void BM_GameBoardCountersTick(benchmark::State& state) {
    qt::GameHarness h(qt::Record{{"difficulty", quorrin::rules::kHard}});
    h.setOutput(static_cast<float>(state.range(0)) / 100);
    h.startGame();
    h.advance(3.0);
    h.tree().draw(h.renderer());
    h.tree().draw(h.renderer());
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        h.advance(1.0 - 1.0 / 60);
        state.ResumeTiming();
        times.start();
        tickAndDraw(h);
        times.stop();
    }
    times.report(state);
}
BENCHMARK(BM_GameBoardCountersTick)
    ->ArgName("scale_x100")
    ->Arg(100)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond);

// The win screen opened over a full board, its four emitters going. Every few
// seconds it is opened afresh, so that the confetti never runs out. As in a
// game, the board has been drawn before the screen opens, and every frame is
// drawn from the opening on; the first half second, while the emitters fill,
// is not timed.
void BM_GameWinFrame(benchmark::State& state) {
    constexpr int kFilling = 30;  // 0.5 s of ticks
    qt::GameHarness h(qt::Record{{"difficulty", quorrin::rules::kHard}});
    h.startGame();
    h.advance(3.0);
    h.tree().draw(h.renderer());
    FrameTimes times;
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 240 == 0) {
            state.PauseTiming();
            if (auto* old = h.winScreen()) old->queueFree();
            h.frame();
            h.shell().openWinScreen();
            for (int i = 0; i < kFilling; ++i) tickAndDraw(h);
            state.ResumeTiming();
        }
        times.start();
        tickAndDraw(h);
        times.stop();
    }
    times.report(state);
}
BENCHMARK(BM_GameWinFrame)->Unit(benchmark::kMillisecond);

}  // namespace
