// The program's own loop, on SDL's dummy video driver: it runs until told to
// stop, wakes for timers, and draws only when something changed.
#include "engine/app/app.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/scene/controls.h"
#include "engine/scene/timer.h"

namespace {

// Counts how often it is drawn.
class DrawCounter : public qe::ColorRect {
public:
    DrawCounter() : ColorRect("Counter") { setFullRect(); }
    void drawSelf(qe::DisplayList& out, const qe::Xform& xf, const qe::Color& mod) override {
        ++draws;
        ColorRect::drawSelf(out, xf, mod);
    }
    int draws = 0;
};

TEST(App, RunsUntilQuitWakingForTimersAndDrawingOnlyOnChange) {
    qe::App app;
    ASSERT_TRUE(app.init("Quorrin test"));
    auto* counter = app.tree().root().make<DrawCounter>();
    // Three timers, far apart in loop terms: the loop must sleep in between
    // and wake for each, and only the one that changes the picture draws.
    auto* quiet = app.tree().root().make<qe::Timer>("Quiet", 0.05, true);
    auto* change = app.tree().root().make<qe::Timer>("Change", 0.10, true);
    auto* stop = app.tree().root().make<qe::Timer>("Stop", 0.20, true);
    int quietFired = 0;
    quiet->timeout.connect([&] { ++quietFired; });
    change->timeout.connect([&] { counter->setColor({1, 0, 0, 1}); });
    bool stopped = false;
    stop->timeout.connect([&] {
        stopped = true;
        app.quit();
    });
    quiet->start();
    change->start();
    stop->start();
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(quietFired, 1);
    EXPECT_GE(counter->draws, 2) << "the first picture and the changed one";
    EXPECT_LE(counter->draws, 4) << "a timer that changes nothing draws nothing";
    EXPECT_GE(qe::toSeconds(app.tree().now()), 0.20);
}

// Ctrl+Q pressed, with the Ctrl key `mod`, as SDL reports it.
void pushCtrlQ(Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_q;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// Ctrl+Q ends the loop as closing the window does: run() returns normally.
TEST(App, CtrlQEndsTheRunAsClosingTheWindowDoes) {
    qe::App app;
    ASSERT_TRUE(app.init("Quorrin test"));
    auto* guard = app.tree().root().make<qe::Timer>("Guard", 2.0, true);
    bool timedOut = false;
    guard->timeout.connect([&] {
        timedOut = true;
        app.quit();
    });
    guard->start();
    pushCtrlQ(KMOD_RCTRL);
    EXPECT_EQ(app.run(), 0);
    EXPECT_FALSE(timedOut);
}

// Input that comes after the loop woke for a timer, while its frame runs, is
// taken up before the loop sleeps again: Ctrl+Q sent then ends the run at once.
TEST(App, InputThatComesWhileAFrameRunsIsTakenUpBeforeTheNextSleep) {
    qe::App app;
    ASSERT_TRUE(app.init("Quorrin test"));
    auto* guard = app.tree().root().make<qe::Timer>("Guard", 2.0, true);
    auto* press = app.tree().root().make<qe::Timer>("Press", 0.05, true);
    bool timedOut = false;
    guard->timeout.connect([&] {
        timedOut = true;
        app.quit();
    });
    press->timeout.connect([] { pushCtrlQ(KMOD_LCTRL); });
    guard->start();
    press->start();
    EXPECT_EQ(app.run(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_LT(qe::toSeconds(app.tree().now()), 1.0);
}

}  // namespace

namespace {

struct FirstWindowCase {
    int usableW, usableH;  // the display's usable area (0: unknown)
    int w, h;              // the first window
};
void PrintTo(const FirstWindowCase& c, std::ostream* os) {
    *os << c.usableW << "x" << c.usableH;
}

class FirstWindow : public ::testing::TestWithParam<FirstWindowCase> {};

// 1280 x 800 where it fits; on a smaller screen the largest 16:10 window
// inside the area the desktop leaves free.
TEST_P(FirstWindow, FitsTheScreen) {
    const FirstWindowCase& c = GetParam();
    const qe::WindowSize got = qe::firstWindowSize({1280, 800}, c.usableW, c.usableH);
    EXPECT_EQ(got.w, c.w);
    EXPECT_EQ(got.h, c.h);
}

INSTANTIATE_TEST_SUITE_P(
    App, FirstWindow,
    ::testing::Values(FirstWindowCase{1920, 1050, 1280, 800}, FirstWindowCase{1280, 800, 1280, 800},
                      FirstWindowCase{1366, 728, 1164, 727}, FirstWindowCase{1280, 770, 1232, 770},
                      FirstWindowCase{1024, 600, 960, 600}, FirstWindowCase{1200, 900, 1200, 750},
                      FirstWindowCase{0, 0, 1280, 800}));

}  // namespace

namespace {

// A window wider than the canvas's shape: the bars beside the canvas show the
// backdrop picture, not black, and the canvas itself is drawn in the middle.
TEST(App, TheBarsBesideTheCanvasShowTheBackdrop) {
    qe::App app;
    ASSERT_TRUE(app.init("Quorrin test"));
    app.services().images.setRoot(QUORRIN_ASSET_DIR);
    app.setBackdrop("ui/felt.jpg");
    app.tree().root().make<qe::ColorRect>("Red", qe::Color{1, 0, 0, 1})->setFullRect();
    SDL_Window* window = SDL_RenderGetWindow(app.services().renderer->sdl());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1600, 800);
    auto* stop = app.tree().root().make<qe::Timer>("Stop", 0.2, true);
    stop->timeout.connect([&] { app.quit(); });
    stop->start();
    ASSERT_EQ(app.run(), 0);

    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 1600);
    auto at = [&](int x, int y) {
        uint32_t px = 0;
        SDL_LockSurface(shown);
        std::memcpy(&px, static_cast<uint8_t*>(shown->pixels) + y * shown->pitch + x * 4, 4);
        SDL_UnlockSurface(shown);
        uint8_t r, g, b;
        SDL_GetRGB(px, shown->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    // The canvas is 1280 wide in the middle: bars of 160 on each side.
    for (int x : {20, 140, 1460, 1580})
        for (int y : {40, 400, 760}) {
            auto [r, g, b] = at(x, y);
            EXPECT_GT(g, r) << "felt, green, in the bar at " << x << "," << y;
            EXPECT_GT(r + g + b, 60) << "not black at " << x << "," << y;
        }
    for (int x : {170, 800, 1430}) {
        auto [r, g, b] = at(x, 400);
        EXPECT_GT(r, 200) << x;
        EXPECT_LT(g, 40) << x;
    }
}

}  // namespace
