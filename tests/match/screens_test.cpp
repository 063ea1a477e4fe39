// Pictures of the board for review, in build/screens.
#include "tests/match/match_fixture.h"

namespace quorrin::testing {
namespace {

using BoardPictures = MatchFixture;

// Turns a matching pair face up and lets the turn finish.
void pairUp(qt::Headless& h, GameManager& gm) {
    // The pair is found by value. Starting from the third card, the loop keeps the last other card
    // of the same value, so this works for any deck that holds a partner for it.
    Card* a = gm.deck[2];
    Card* b = nullptr;
    for (Card* c : gm.deck)
        if (c != a && c->value == a->value) b = c;
    ASSERT_TRUE(h.press("", a));
    ASSERT_TRUE(h.press("", b));
    // The match scores 0.5 s after the second card, so 0.45 s gives the cards time to turn up and
    // stops just before the pair starts to leave.
    h.advance(0.45);
}

TEST_F(BoardPictures, EachLayoutFaceDown) {
    for (int layout = 1; layout <= 4; ++layout) {
        deal({.difficulty = 2, .face = 1, .layout = layout});
        h.advance(12.4);  // some seconds and bonus on show
        EXPECT_TRUE(h.screenshot("match_layout" + std::to_string(layout)));
    }
}

TEST_F(BoardPictures, EachLayoutWithAPairUp) {
    for (int layout = 1; layout <= 4; ++layout) {
        // The remainder shifts the face set along, so layouts 1, 2, 3 and 4 are shown with face
        // sets 2, 3, 4 and 1.
        deal({.difficulty = 1, .face = 1 + (layout % 4), .layout = layout});
        pairUp(h, *gm);
        EXPECT_TRUE(h.screenshot("match_layout" + std::to_string(layout) + "_pair_up"));
    }
}

TEST_F(BoardPictures, HardWithFaceSet1) {
    deal({.difficulty = 1, .face = 1, .back = 1});
    EXPECT_TRUE(h.screenshot("match_hard_face1_down"));
    pairUp(h, *gm);
    EXPECT_TRUE(h.screenshot("match_hard_face1_pair_up"));
}

TEST_F(BoardPictures, EasyWithFaceSet3) {
    deal({.difficulty = 3, .face = 3, .back = 6});
    EXPECT_TRUE(h.screenshot("match_easy_face3_down"));
    pairUp(h, *gm);
    EXPECT_TRUE(h.screenshot("match_easy_face3_pair_up"));
}

TEST_F(BoardPictures, APairLeaving) {
    deal({.difficulty = 2, .face = 2, .back = 2});
    pairUp(h, *gm);
    // With the 0.45 s from pairUp this comes to 1.5 s after the second card: past the score at 0.5
    // s, and before the slots free at 1.7 s.
    h.advance(0.05 + 0.8 + 0.2);
    EXPECT_TRUE(h.screenshot("match_pair_leaving"));
}

}  // namespace
}  // namespace quorrin::testing
