// Every screen at other window sizes: the canvas drawn at 0.8 and 1.5 times
// its size shows its panels whole, with no seam where the pieces of a rounded
// or nine-slice panel meet. The pictures are written for a look too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "match/rules.h"
#include "tests/shell/game_harness.h"

namespace {

int lightAt(const SDL_Surface* s, int x, int y) {
    const uint32_t v =
        static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
    return static_cast<int>(((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF)) / 3;
}

// Along a line of output pixels from `from` to `to` (canvas points, one of x
// and y the same), a pixel that stands out from its neighbours three pixels
// either side, which agree with each other: a seam.
::testing::AssertionResult noSeam(const SDL_Surface* s, float scale, qe::Vec2 from, qe::Vec2 to) {
    const bool across = from.y == to.y;
    const int a = static_cast<int>(std::lround((across ? from.x : from.y) * scale));
    const int b = static_cast<int>(std::lround((across ? to.x : to.y) * scale));
    const int at = static_cast<int>(std::lround((across ? from.y : from.x) * scale));
    for (int i = a + 3; i < b - 3; ++i) {
        auto l = [&](int k) { return across ? lightAt(s, k, at) : lightAt(s, at, k); };
        const int before = l(i - 3), after = l(i + 3), here = l(i);
        if (std::abs(before - after) <= 4 && std::abs(here - (before + after) / 2) > 10)
            return ::testing::AssertionFailure()
                   << "a seam at output pixel " << (across ? i : at) << ", " << (across ? at : i)
                   << ": " << here << " between " << before << " and " << after;
    }
    return ::testing::AssertionSuccess();
}

TEST(WindowSizes, TheHudPanelHasNoSeamAtAnyScale) {
    for (const float scale : {0.8f, 1.5f, 1.17f}) {
        SCOPED_TRACE(scale);
        qt::GameHarness h(qt::Record{{"difficulty", quorrin::rules::kHard}});
        h.setOutput(scale);
        h.startGame();
        h.advance(3.0);
        const std::string name = "window-" + std::to_string(static_cast<int>(scale * 100));
        ASSERT_TRUE(h.screenshot(name + "-board"));
        const qe::Node* panel = h.game().find("HUD/PanelBottom");
        ASSERT_TRUE(panel);
        const qe::Rect p = panel->globalRect();
        const SDL_Surface* s = h.renderer().surface();
        // Across its middle, through the left and right ends (where the
        // corners' columns meet the middle), and down its left end (where
        // the corners' rows meet the edge), clear of the text.
        const float mid = p.y + p.h / 2;
        EXPECT_TRUE(noSeam(s, scale, {p.x + 6, mid}, {p.x + 100, mid})) << "left end";
        EXPECT_TRUE(noSeam(s, scale, {p.x + p.w - 100, mid}, {p.x + p.w - 6, mid})) << "right end";
        EXPECT_TRUE(noSeam(s, scale, {p.x + 12, p.y + 6}, {p.x + 12, p.y + p.h - 6}))
            << "down the left end";
        qt::GameHarness menu;
        menu.setOutput(scale);
        menu.toMenu();
        ASSERT_TRUE(menu.screenshot(name + "-menu"));
    }
}

}  // namespace
