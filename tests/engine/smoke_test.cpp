/*
 * Runs one headless tree through a button press, a one-shot timer and a screenshot. Time moves
 * only by h.advance, so the timer's 0.5 s is checked to the hundredth: silent at 0.49, fired once
 * at 0.50.
 */
#include <gtest/gtest.h>

#include "engine/controls.h"
#include "engine/timer.h"
#include "tests/harness/headless.h"

TEST(EngineSmoke, ButtonPressAndTimer) {
    qt::Headless h;
    auto* bg = h.root().make<qe::ColorRect>("Bg", qe::Color{0.16f, 0.32f, 0.24f, 1});
    bg->setFullRect();
    auto* b = h.root().make<qe::ImageButton>("B");
    b->setRect({100, 100, 200, 80});
    b->setText("Press me");
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    EXPECT_TRUE(h.press("B"));
    EXPECT_EQ(presses, 1);
    auto* t = h.root().make<qe::Timer>("T", 0.5, true);
    int fired = 0;
    t->timeout.connect([&] { ++fired; });
    t->start();
    h.advance(0.49);
    EXPECT_EQ(fired, 0);
    h.advance(0.01);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(h.screenshot("engine-smoke"));
}
