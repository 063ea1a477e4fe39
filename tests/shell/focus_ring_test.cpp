// The focus ring stands out on every background it meets: across the ring,
// on every side of the control, three pixels of it in a row contrast 3 : 1 or
// more with the control's edge, and two with what lies outside the ring, so
// that it reads as a ring and not as part of a frame (the gallery's gold-framed thumbnails, cream
// plates, cards, the board's menu button).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/pixels.h"
#include "tests/shell/game_harness.h"

namespace {

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double contrast(qt::Rgb a, qt::Rgb b) {
    auto lum = [](qt::Rgb p) {
        return 0.2126 * channel(p.r / 255.0) + 0.7152 * channel(p.g / 255.0) +
               0.0722 * channel(p.b / 255.0);
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool same(qt::Rgb a, qt::Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 6;
}

// The longest run of consecutive pixels of `ring` that contrast at least
// 3 : 1 with `against`.
int longestRun(const std::vector<qt::Rgb>& ring, qt::Rgb against) {
    int best = 0, run = 0;
    for (const qt::Rgb& p : ring) {
        run = contrast(p, against) >= 3.0 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

struct Picture {
    std::vector<qt::Rgb> px;
    int w = 0, h = 0;
    qt::Rgb at(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return px[static_cast<std::size_t>(y) * w + x];
    }
};

Picture take(qt::GameHarness& h) {
    h.tree().draw(h.renderer());
    Picture p;
    p.w = h.renderer().surface()->w;
    p.h = h.renderer().surface()->h;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) p.px.push_back(qt::pixel(h.renderer(), x, y));
    return p;
}

// Looks across the ring round `b` at three places on each side.
void expectRingStandsOut(qt::GameHarness& h, qe::Button& b, const std::string& name) {
    h.tree().setFocus(&b, false);
    const Picture without = take(h);
    h.tree().setFocus(&b, true);
    const Picture with = take(h);
    std::string picture = "focus-ring-" + name;
    std::replace(picture.begin(), picture.end(), ' ', '-');
    std::replace(picture.begin(), picture.end(), '\'', '-');
    h.screenshot(picture);
    const float scale = static_cast<float>(with.w) / 1280.f;
    const qe::Rect r = b.focusRect();
    struct Side {
        const char* name;
        float x, y;  // a point on the control's edge, as a share along the side
        int dx, dy;  // outwards
    };
    for (float t : {0.3f, 0.5f, 0.7f}) {
        const Side sides[] = {{"top", r.x + r.w * t, r.y, 0, -1},
                              {"bottom", r.x + r.w * t, r.y + r.h, 0, 1},
                              {"left", r.x, r.y + r.h * t, -1, 0},
                              {"right", r.x + r.w, r.y + r.h * t, 1, 0}};
        for (const Side& s : sides) {
            SCOPED_TRACE(::testing::Message() << name << ", " << s.name << " at " << t);
            const int x0 = static_cast<int>(std::lround(s.x * scale));
            const int y0 = static_cast<int>(std::lround(s.y * scale));
            // From inside the control's edge outwards, past the ring.
            std::vector<qt::Rgb> ring;
            int outermost = 0;
            for (int d = -2; d <= static_cast<int>(16 * scale); ++d) {
                const int x = x0 + s.dx * d, y = y0 + s.dy * d;
                if (!same(with.at(x, y), without.at(x, y))) {
                    ring.push_back(with.at(x, y));
                    outermost = d;
                }
            }
            ASSERT_FALSE(ring.empty()) << "no ring";
            const int o = outermost + 2;
            const qt::Rgb outside = without.at(x0 + s.dx * o, y0 + s.dy * o);
            const qt::Rgb inside = without.at(x0 - s.dx * 2, y0 - s.dy * 2);
            // Three pixels in a row contrast with the control's edge (a thinner
            // line lets a ring of the frame's colour merge with the frame); two
            // contrast with what is outside.
            EXPECT_GE(longestRun(ring, inside), static_cast<int>(3 * scale))
                << "against the control's edge";
            EXPECT_GE(longestRun(ring, outside), static_cast<int>(2 * scale))
                << "against what lies outside it";
        }
    }
}

TEST(FocusRing, StandsOutOnEveryBackgroundItMeets) {
    struct Case {
        const char* name;
        std::function<qe::Button*(qt::GameHarness&)> open;
    };
    const auto page = [](const char* button) {
        return [button](qt::GameHarness& h) -> qe::Button* {
            h.toMenu();
            EXPECT_TRUE(h.press("GalleryButton", h.menu()));
            h.frame();
            EXPECT_TRUE(h.press("ButtonGal1", h.screen("MainMenu/GallerySplash")));
            h.frame();
            return h.game().find<qe::Button>(std::string("GalleryPg1Splash/") + button);
        };
    };
    const Case cases[] = {
        {"a locked thumbnail's gold frame", page("Lock2b")},
        {"a bought thumbnail's gold frame", page("Button1")},
        {"a gallery page button",
         [](qt::GameHarness& h) -> qe::Button* {
             h.toMenu();
             EXPECT_TRUE(h.press("GalleryButton", h.menu()));
             h.frame();
             return h.game().find<qe::Button>("MainMenu/GallerySplash/ButtonGal1");
         }},
        {"a cream plate on the felt",
         [](qt::GameHarness& h) -> qe::Button* {
             h.toMenu();
             return h.game().find<qe::Button>("MainMenu/StartButton");
         }},
        {"a card on the board",
         [](qt::GameHarness& h) -> qe::Button* {
             h.startGame();
             return h.gm().deck.at(11);
         }},
        {"the board's menu button",
         [](qt::GameHarness& h) -> qe::Button* {
             h.startGame();
             return h.gm().menuButton;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt::GameHarness h(
            qt::Record{{"g1", {true, false, false, false, false, false, false, false, false}}});
        qe::Button* b = c.open(h);
        ASSERT_TRUE(b);
        ASSERT_TRUE(h.tree().canTakeFocus(*b));
        expectRingStandsOut(h, *b, c.name);
    }
}

}  // namespace
