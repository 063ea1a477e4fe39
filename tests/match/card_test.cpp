// The card: its turn in two phases, its slide off the board, its sounds, and
// how it copes without its pictures.
#include <cmath>

#include "tests/match/match_fixture.h"

namespace quorrin::testing {
namespace {

using CardTest = MatchFixture;

// Where the parent arranges the card, in the parent's own coordinates: comparable with position(),
// and with globalRect() once the grid's global position is added.
qe::Vec2 cellOf(const Card& c) {
    return c.parent()->arrangedRect(c).pos();
}

TEST_F(CardTest, ATurnSwapsThePictureOnTick18AndEndsOnTick35) {
    Card* c = gm->deck[3];
    const qe::Vec2 cell = cellOf(*c);
    const qe::Rect before = c->globalRect();
    ASSERT_TRUE(press(c));
    EXPECT_EQ(starts("CardSound4"), 1);
    EXPECT_TRUE(c->tickEnabled());
    ticks(17);
    EXPECT_EQ(c->normalImage(), c->back);
    ticks(1);
    EXPECT_EQ(c->normalImage(), c->face);
    // The 18th tick ended phase 1 and took the first step of phase 2.
    EXPECT_EQ(c->flipAnimCounter1, 0);
    EXPECT_EQ(c->flipAnimCounter2, 17);
    // Phase 2 has 17 steps left here: 16 ticks leave one, and the next brings the counter to 0, so
    // the whole turn takes 18 + 16 + 1 = 35 ticks.
    ticks(16);
    EXPECT_TRUE(c->tickEnabled());
    ticks(1);
    EXPECT_EQ(c->flipAnimCounter2, 0);
    EXPECT_FALSE(c->tickEnabled()) << "an idle card costs nothing";
    EXPECT_FALSE(h.tree().needsTicks()) << "an idle board costs nothing";
    // An animated turn comes to rest slightly off its natural size, so the scale is compared with
    // these values and not with 1.
    EXPECT_TRUE(near(c->scale().x, 0.983f, 2e-3f)) << c->scale().x;
    EXPECT_TRUE(near(c->scale().y, 1.005f, 2e-3f)) << c->scale().y;
    EXPECT_TRUE(near(c->position().x, cell.x) && near(c->position().y, cell.y));
    EXPECT_TRUE(near(c->globalRect().x, before.x));
}

TEST_F(CardTest, PhaseOneSqueezesAboutTheTopLeftCorner) {
    Card* c = gm->deck[0];
    const qe::Vec2 cell = cellOf(*c);
    c->flip();
    // Steps phase 1 by hand. Under the tree's clock the 18th tick would also swap the picture and
    // take the first step of phase 2, and the end state of phase 1 could not be seen.
    for (int i = 0; i < 18; ++i) c->flipAnim1();
    EXPECT_TRUE(c->flipAnimFinished);
    EXPECT_TRUE(near(c->scale().x, 0.0504f, 1e-4f)) << c->scale().x;
    EXPECT_TRUE(near(c->scale().y, 1.2550f, 1e-4f)) << c->scale().y;
    EXPECT_TRUE(near(c->flipOffset().x, -14.4f) && near(c->flipOffset().y, -7.2f));
    EXPECT_TRUE(near(c->position().x, cell.x - 14.4f) && near(c->position().y, cell.y - 7.2f));
    // Drawn from its top-left corner: the squeeze narrows it towards the left.
    const qe::Rect r = c->globalRect();
    const qe::Vec2 g = gm->grid()->globalPosition();
    EXPECT_TRUE(near(r.x, g.x + cell.x - 14.4f));
    EXPECT_TRUE(near(r.w, c->size().x * c->scale().x));
    EXPECT_EQ(c->normalImage(), c->back);
}

TEST_F(CardTest, ACardTurnedUpAgainDuringItsTurnDownSwapsOnceAndComesToRestInPlace) {
    // The slots free 0.5 s after a turn down, while its squeeze takes 35 ticks.
    auto [a, b] = mismatchedPair();
    const qe::Vec2 cell = cellOf(*a);
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    const double t0 = h.now();
    // Long enough for the mismatched pair to be turned down again and its slots freed, yet short
    // enough that the turn down is still running. The assertions below make sure the test really
    // hits that overlap.
    h.advance(t0 + 2.2 - h.now() + 1e-3);
    ASSERT_EQ(gm->card1, nullptr);
    ASSERT_TRUE(a->showsBack());
    ASSERT_GT(a->flipAnimCounter2, 0) << "the turn down is still in its second phase";
    const int ups = starts("CardSound4");
    ASSERT_TRUE(press(a));
    EXPECT_EQ(starts("CardSound4"), ups + 1);
    // Holds each tick on which the visible side changed. A single entry of 18 shows that the new
    // turn starts phase 1 afresh and that the interrupted turn adds no swap of its own. The 40
    // ticks outlast a full turn of 35, so the card must be idle afterwards.
    std::vector<int> swaps;
    bool back = true;
    for (int tick = 1; tick <= 40; ++tick) {
        ticks(1);
        if (a->showsBack() != back) swaps.push_back(tick);
        back = a->showsBack();
    }
    EXPECT_EQ(swaps, std::vector<int>{18});
    EXPECT_FALSE(a->tickEnabled());
    EXPECT_TRUE(near(a->position().x, cell.x, 0.01f) && near(a->position().y, cell.y, 0.01f));
}

TEST_F(CardTest, WithoutAnimationsATurnIsImmediateAndStillSounds) {
    deal({.animations = false});
    Card* c = gm->deck[0];
    c->flip();
    // No tick has run since flip(), so the picture was swapped inside the call. The turn up sounds
    // on CardSound4, the turn down on CardSound3.
    EXPECT_EQ(c->normalImage(), c->face);
    EXPECT_FALSE(c->tickEnabled());
    EXPECT_EQ(starts("CardSound4"), 1);
    c->flip();
    EXPECT_EQ(c->normalImage(), c->back);
    EXPECT_EQ(starts("CardSound3"), 1);
}

TEST_F(CardTest, ATurnLeftSqueezedWhenAnimationsStopReturnsToItsNaturalSizeAndPlace) {
    Card* c = gm->deck[5];
    const qe::Vec2 cell = cellOf(*c);
    ASSERT_TRUE(press(c));
    ticks(6);
    setAnimations(false);  // the menu's pause does this
    // With the 6 ticks before, this makes the 18 of phase 1. The picture still swaps there, but
    // phase 2 is skipped and the scale is set to exactly 1, unlike the rest size of an animated
    // turn.
    ticks(12);
    EXPECT_EQ(c->normalImage(), c->face);
    EXPECT_EQ(c->flipAnimCounter2, 0);
    EXPECT_EQ(c->scale(), (qe::Vec2{1, 1}));
    EXPECT_TRUE(near(c->position().x, cell.x) && near(c->position().y, cell.y));
    EXPECT_FALSE(c->tickEnabled());
}

TEST_F(CardTest, TheSlideLeavesFromWhereTheCardStandsAndTheBoardStaysPut) {
    auto [a, b] = matchingPair();
    // Taken before any press and in deck order, so that index i belongs to deck[i]. The pair's own
    // rectangles are in it too and serve at the end to find the card's old cell.
    std::vector<qe::Rect> others;
    for (Card* c : gm->deck) others.push_back(c->globalRect());
    ASSERT_TRUE(press(a));
    h.advance(1);  // the first card is up and at rest
    const qe::Rect onScreen = a->globalRect();
    ASSERT_TRUE(press(b));
    h.advance(0.501);
    ASSERT_TRUE(a->leaving());
    EXPECT_TRUE(a->liftedOut());
    EXPECT_TRUE(near(a->globalRect().x, onScreen.x) && near(a->globalRect().y, onScreen.y));
    // No other card moves while the pair is lifted out.
    for (std::size_t i = 0; i < gm->deck.size(); ++i) {
        Card* c = gm->deck[i];
        if (c == a || c == b) continue;
        EXPECT_EQ(c->globalRect(), others[i]) << "card " << i;
    }
    EXPECT_EQ(starts("CardMatch"), 2);
    EXPECT_EQ(starts("CardSound2"), 0);
    // 0.501 + 0.789 = 1.29 s of waiting: the slide has not begun. The 0.02 s that follow must
    // start it, which pins its start to that short span.
    h.advance(0.789);
    EXPECT_EQ(a->discAnimCounter, 0);
    EXPECT_EQ(starts("CardSound2"), 0);
    h.advance(0.02);
    EXPECT_EQ(starts("CardSound2"), 1);
    EXPECT_GT(a->discAnimCounter, 0);
    // Each step goes 5 % of the way to (600, 1000) on the canvas.
    const int stepsDone = a->discAnimTimeframe - a->discAnimCounter;
    const qe::Vec2 start = onScreen.pos();
    const qe::Vec2 target = Card::kDiscardTarget;
    ticks(10);
    // What is left of the way after n steps is 0.95^n of it: with one step done before the ten,
    // 0.95^11 is about 0.57, so the card still has 57 % of the distance to go.
    const float k = std::pow(0.95f, stepsDone + 10);
    EXPECT_TRUE(near(a->position().x, target.x + (start.x - target.x) * k, 0.05f));
    EXPECT_TRUE(near(a->position().y, target.y + (start.y - target.y) * k, 0.05f));
    ticks(30);
    EXPECT_TRUE(a->discarded());
    EXPECT_FALSE(a->liftedOut());
    EXPECT_EQ(a->modulate(), (qe::Color{0.6f, 0.6f, 0.6f, 0.f}));
    EXPECT_TRUE(a->disabled());
    // A discarded card goes back to its cell, transparent and disabled, so it keeps its place in
    // the grid and the remaining cards do not close up.
    EXPECT_EQ(a->globalRect().pos(),
              others[std::find(gm->deck.begin(), gm->deck.end(), a) - gm->deck.begin()].pos());
    EXPECT_FALSE(a->tickEnabled());
}

struct SoundCase {
    bool sound;
    bool animations;
};
// GoogleTest finds this overload by argument lookup and uses it to print the parameter in its
// messages.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << (c.sound ? "sound" : "silent") << (c.animations ? "_animated" : "_still");
}

class FlyOffSound : public MatchFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(FlyOffSound, PlaysOncePerPair) {
    deal({.animations = GetParam().animations, .sound = GetParam().sound});
    // Switching the sound off only turns the channel down to -80 dB. The sounds still start, so
    // the counts below hold in the silent cases too.
    EXPECT_EQ(channel("CardSound2")->volumeDb(), GetParam().sound ? 5.f : -80.f);
    for (int pair = 1; pair <= 3; ++pair) {
        auto [a, b] = matchingPair();
        ASSERT_TRUE(press(a));
        ASSERT_TRUE(press(b));
        h.advance(2.5);
        EXPECT_EQ(starts("CardSound2"), pair);
        // The counts run on from round to round: CardMatch starts twice for a pair and CardSound2
        // once, which makes 6 and 3 after the third.
        EXPECT_EQ(starts("CardMatch"), 2 * pair);
        EXPECT_TRUE(a->discarded() && b->discarded());
    }
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, FlyOffSound,
                         ::testing::Values(SoundCase{true, true}, SoundCase{false, true},
                                           SoundCase{true, false}, SoundCase{false, false}));

TEST_F(CardTest, ACardKeepsTheBackItWasMadeWith) {
    deal({.back = 1});
    Card* c = gm->deck[0];
    const qe::ImagePtr back = c->back;
    save->g_data["cardBackChoice"] = 6;
    // Reads the stored choice into the manager only; the cards already dealt hold their own image
    // and are not touched.
    gm->resetUserChoice();
    EXPECT_EQ(gm->cardBack, "cardsBack/cardBack6.png");
    EXPECT_EQ(c->back, back);
    EXPECT_EQ(c->normalImage(), back);
}

TEST_F(CardTest, AMissingPictureStillShowsAPlayableCard) {
    // A face set and a back without pictures.
    deal({.difficulty = 3, .face = 9, .animations = false, .back = 5});
    Card* c = gm->deck[0];
    EXPECT_FALSE(c->face);
    EXPECT_FALSE(c->back);
    // The back shows no text, so a missing picture does not give the value away; the number
    // appears only once the card is turned up.
    EXPECT_EQ(c->text(), "");
    ASSERT_TRUE(press(c));
    EXPECT_FALSE(c->showsBack());
    EXPECT_EQ(c->text(), std::to_string(c->value));
    EXPECT_TRUE(h.screenshot("match_missing_pictures"));
    // The value alone decides a match, so any other card of the same value will do; the loop keeps
    // the last one.
    Card* partner = nullptr;
    for (Card* d : gm->deck)
        if (d != c && d->value == c->value) partner = d;
    ASSERT_TRUE(press(partner));
    h.advance(2);
    EXPECT_EQ(gm->flippedPairs, 1);
}

}  // namespace
}  // namespace quorrin::testing
