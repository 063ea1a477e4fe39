// Text on the settings screen is legible: every value pill, in every state it
// can show, and every caption and label, reach a WCAG contrast of at least
// 4.5 : 1 between the ink and the pixels drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/pixels.h"
#include "tests/settings/settings_steps.h"

namespace {

constexpr double kLeast = 4.5;

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double contrast(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double luminance(qt::Rgb p) {
    return luminance(p.r / 255.0, p.g / 255.0, p.b / 255.0);
}

// A line of text on the screen: a label, or a button's own caption.
struct Text {
    qe::Node* node;
    qe::Color ink;
    std::string text;
};

std::vector<Text> textsOf(qe::Node& n) {
    std::vector<Text> out;
    if (n.isVisibleInTree() && n.name() != "Icon") {
        if (auto* l = dynamic_cast<qe::Label*>(&n); l && !l->text().empty())
            out.push_back({l, l->style().color, l->text()});
        if (auto* b = dynamic_cast<qe::ImageButton*>(&n); b && !b->text().empty())
            out.push_back({b, b->textStyle().color, b->text()});
    }
    for (const auto& c : n.children())
        for (Text& t : textsOf(*c)) out.push_back(std::move(t));
    return out;
}

// The ink as drawn: its colour, faded by the node's tint over what lies behind.
double inkLuminance(const Text& text, qt::Rgb behind) {
    const qe::Color ink = text.ink;
    const float a = ink.a * text.node->modulate().a;
    auto mix = [a](float c, int b) { return c * a + (b / 255.0) * (1 - a); };
    return luminance(mix(ink.r, behind.r), mix(ink.g, behind.g), mix(ink.b, behind.b));
}

// What is drawn behind a text, the text hidden: every pixel of the band its
// line may take (its node's rect, `inset` pixels in from each side).
std::vector<qt::Rgb> behind(qt::GameHarness& h, const Text& text, int inset) {
    auto* label = dynamic_cast<qe::Label*>(text.node);
    auto* button = dynamic_cast<qe::ImageButton*>(text.node);
    if (label) label->hide();
    if (button) button->setText("");
    h.tree().draw(h.renderer());
    const qe::Rect r = text.node->globalRect();
    std::vector<qt::Rgb> out;
    for (int y = static_cast<int>(r.y) + inset; y < static_cast<int>(r.y + r.h) - inset; ++y)
        for (int x = static_cast<int>(r.x) + inset; x < static_cast<int>(r.x + r.w) - inset; ++x)
            out.push_back(qt::pixel(h.renderer(), x, y));
    if (label) label->show();
    if (button) button->setText(text.text);
    return out;
}

// The worst contrast of the label's ink against any pixel behind it.
double worstContrast(qt::GameHarness& h, const Text& text, int inset) {
    double worst = 1e9;
    for (const qt::Rgb& p : behind(h, text, inset))
        worst = std::min(worst, contrast(inkLuminance(text, p), luminance(p)));
    return worst;
}

// The contrast against the colour most often behind the label: for text set
// over a picture (the felt), whose odd bright fleck is not the ground.
double usualContrast(qt::GameHarness& h, const Text& text) {
    std::map<std::tuple<int, int, int>, int> count;
    qt::Rgb usual{0, 0, 0};
    int most = 0;
    for (const qt::Rgb& p : behind(h, text, 4)) {
        // Near colours count as one, so that a gentle gradient has a mode.
        const auto key = std::make_tuple(p.r / 8, p.g / 8, p.b / 8);
        if (++count[key] > most) {
            most = count[key];
            usual = p;
        }
    }
    return contrast(inkLuminance(text, usual), luminance(usual));
}

TEST(SettingsContrast, EveryValuePillInEveryStateReadsClearly) {
    struct State {
        const char* what;
        qt::Record record;
        const char* label;
    };
    const State states[] = {
        {"Hard", {{"difficulty", 1}}, "difficultyLabel"},
        {"Medium", {{"difficulty", 2}}, "difficultyLabel"},
        {"Easy", {{"difficulty", 3}}, "difficultyLabel"},
        {"sound on", {{"soundEnabled", true}}, "soundLabel"},
        {"sound off", {{"soundEnabled", false}}, "soundLabel"},
        {"music on", {{"musicEnabled", true}}, "musicLabel"},
        {"music off", {{"musicEnabled", false}}, "musicLabel"},
        {"animations on", {{"animationsWasEnabled", true}}, "animLabel"},
        {"animations off", {{"animationsWasEnabled", false}}, "animLabel"},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        qt::GameHarness h(s.record);
        h.toMenu();
        auto* settings = qt::openSettings(h);
        ASSERT_TRUE(settings);
        auto* label = settings->find<qe::Label>(s.label);
        ASSERT_TRUE(label);
        // The pill's face, clear of its rounded rim.
        const double c = worstContrast(h, {label, label->style().color, label->text()}, 14);
        std::printf("  pill %-15s %-7s %5.2f : 1\n", s.what, label->text().c_str(), c);
        EXPECT_GE(c, kLeast) << label->text();
        // The three difficulty pills, to look at.
        if (std::string(s.label) == "difficultyLabel") {
            EXPECT_TRUE(h.screenshot(std::string("settings-pill-") + s.what));
        }
    }
}

TEST(SettingsContrast, EveryCaptionAndLabelReadsClearly) {
    qt::GameHarness h;
    h.toMenu();
    auto* settings = qt::openSettings(h);
    ASSERT_TRUE(settings);
    for (const Text& t : textsOf(*settings)) {
        const double c = usualContrast(h, t);
        std::printf("  text %-16s %5.2f : 1\n", t.node->name().c_str(), c);
        EXPECT_GE(c, kLeast) << t.node->name() << " \"" << t.text << "\"";
    }
}

}  // namespace
