// Turns on the virtual clock: when a match scores, when a mismatch turns back,
// when the slots free and when the win screen is handed over; what presses do
// while a turn is under way; and what a new game does to a pending turn.
#include "tests/match/match_fixture.h"

namespace quorrin::testing {
namespace {

using TurnTest = MatchFixture;

// One way to play a mismatch, with the second at which both slots must be empty again, counted
// from the second card.
struct TimelineCase {
    bool animations;
    double slotsFreeAt;  // after a mismatch
};
// GoogleTest finds this by its name and signature and uses it to print the parameter, so a failure
// names the case in words and not as raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << (c.animations ? "animated" : "still");
}

class MismatchTimeline : public MatchFixture, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(MismatchTimeline, TurnsBackAt1_7AndFreesTheSlots) {
    deal({.animations = GetParam().animations});
    auto [a, b] = mismatchedPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    // Times in this test are counted from here, just after the second card was accepted.
    const double t0 = h.now();
    EXPECT_EQ(starts("CardSound4"), 2);
    // Both are left enabled once the second is up; the full slots guard them.
    EXPECT_FALSE(a->disabled());
    EXPECT_FALSE(b->disabled());
    // The checks sit close on either side of the event: 1.69 s is still before the turn back, and
    // the next 0.02 s leads to 1.71 s, when both cards must have sounded.
    h.advance(1.69);
    EXPECT_EQ(starts("CardSound3"), 0);
    EXPECT_EQ(gm->card1, a);
    h.advance(0.02);
    EXPECT_EQ(starts("CardSound3"), 2);
    EXPECT_EQ(gm->score, 0);
    // This leads to 0.01 s before the slots free. With animations that is 2.2 - 1.71 - 0.01 = 0.48
    // s, and the first card must still hold its slot. Without them the slots free at 1.7 s
    // together with the turn back, so they must be empty already.
    h.advance(GetParam().slotsFreeAt - (h.now() - t0) - 0.01);
    EXPECT_EQ(gm->card1, GetParam().animations ? a : nullptr);
    h.advance(0.02);
    EXPECT_EQ(gm->card1, nullptr);
    EXPECT_EQ(gm->card2, nullptr);
    EXPECT_FALSE(a->disabled());
    EXPECT_FALSE(b->disabled());
    h.advance(0.5);
    EXPECT_TRUE(a->showsBack());
    EXPECT_TRUE(b->showsBack());
    EXPECT_FALSE(menuButton()->disabled());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAnimations, MismatchTimeline,
                         ::testing::Values(TimelineCase{true, 2.2}, TimelineCase{false, 1.7}));

class MatchTimeline : public MatchFixture, public ::testing::WithParamInterface<bool> {};

// The stops are 0.49 and 0.51 s around the score, 1.69 and 1.71 s around the freeing of the slots,
// and 1.91 s for the cards at rest. Both parameters expect the same times, so for a match the
// animation setting must not change the timeline.
TEST_P(MatchTimeline, ScoresAt0_5AndFreesTheSlotsAt1_7) {
    deal({.animations = GetParam()});
    auto [a, b] = matchingPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    h.advance(0.49);
    EXPECT_EQ(gm->score, 0);
    EXPECT_FALSE(menuButton()->disabled());
    h.advance(0.02);
    EXPECT_EQ(gm->score, 6);
    EXPECT_EQ(gm->flippedPairs, 1);
    // The menu button is locked from the moment the match scores until the slots free, which the
    // checks at 1.69 and 1.71 s confirm.
    EXPECT_TRUE(menuButton()->disabled());
    EXPECT_TRUE(a->leaving());
    EXPECT_TRUE(b->leaving());
    h.advance(1.18);
    EXPECT_TRUE(menuButton()->disabled());
    EXPECT_EQ(gm->card1, a);
    h.advance(0.02);
    EXPECT_FALSE(menuButton()->disabled());
    EXPECT_EQ(gm->card1, nullptr);
    EXPECT_EQ(gm->card2, nullptr);
    h.advance(0.2);
    for (Card* c : {a, b}) {
        EXPECT_TRUE(c->discarded());
        EXPECT_TRUE(c->disabled());
        // A card that has left is not removed from the deck. It stays as a disabled and fully
        // transparent card that is marked discarded.
        EXPECT_EQ(c->modulate().a, 0.f);
        EXPECT_FALSE(c->liftedOut());
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAnimations, MatchTimeline, ::testing::Bool());

TEST_F(TurnTest, TheLastPairHandsOverToTheWinScreen2_7sAfterItsSecondCard) {
    deal({.difficulty = 3});
    double openedAt = -1;
    int opened = 0;
    bool runningWhenOpened = false;
    // The hook records the state at the very moment of the handover: the button is enabled again
    // and the total is counted, but is_Game_Running is still true. It turns false only after the
    // hook has been called, so code in the hook still sees a running game.
    gm->openWinScreen = [&] {
        openedAt = h.now();
        ++opened;
        runningWhenOpened = gm->is_Game_Running;
        EXPECT_FALSE(menuButton()->disabled());
        EXPECT_GT(gm->totalScore, 0);
    };
    // All pairs but the last are played here. The 1.9 s after each one is longer than the 1.7 s
    // that a match holds the slots, so the next press finds them empty.
    for (int pair = 0; pair < gm->goal - 1; ++pair) {
        auto [a, b] = matchingPair();
        ASSERT_TRUE(press(a));
        ASSERT_TRUE(press(b));
        h.advance(1.9);
    }
    EXPECT_EQ(gm->flippedPairs, gm->goal - 1);
    auto [a, b] = matchingPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    const double t0 = h.now();
    // Each step goes to a time counted from t0, so small rounding errors of the clock do not add
    // up. The points 1.69 and 1.71 show that the button, which an ordinary match would release at
    // 1.7 s, stays locked after the last pair.
    for (double at : {0.51, 1.0, 1.69, 1.71, 2.2, 2.69}) {
        h.advance(t0 + at - h.now());
        EXPECT_TRUE(menuButton()->disabled()) << "at " << at;
        EXPECT_EQ(opened, 0) << "at " << at;
    }
    EXPECT_TRUE(gm->secondsTimer->isStopped());
    EXPECT_TRUE(gm->bonusTimer->isStopped());
    // From 2.69 to 2.71 s, across the handover at 2.7 s.
    h.advance(0.02);
    ASSERT_EQ(opened, 1);
    EXPECT_NEAR(openedAt - t0, 2.7, 0.005);
    EXPECT_TRUE(runningWhenOpened);
    EXPECT_FALSE(gm->is_Game_Running);
    EXPECT_FALSE(menuButton()->disabled());
    // Two more seconds show that the handover happens once and is not repeated.
    h.advance(2);
    EXPECT_EQ(opened, 1);
    for (Card* c : gm->deck) {
        EXPECT_TRUE(c->discarded());
        EXPECT_TRUE(c->disabled());
        EXPECT_EQ(c->modulate().a, 0.f);
        EXPECT_EQ(c->parent(), gm->grid());
    }
}

TEST_F(TurnTest, WithoutAWinScreenHookTheGameStillEnds) {
    deal({.difficulty = 3});
    for (int pair = 0; pair < gm->goal; ++pair) {
        auto [a, b] = matchingPair();
        ASSERT_TRUE(press(a));
        ASSERT_TRUE(press(b));
        h.advance(1.9);
    }
    // With the 1.9 s of the last turn this is 3.4 s after the last card, well past the 2.7 s at
    // which the win screen would open. The game must have ended and paid into the bank without
    // anyone to hand over to.
    h.advance(1.5);
    EXPECT_FALSE(gm->is_Game_Running);
    EXPECT_GT(save->getInt("bankScore"), 0);
}

TEST_F(TurnTest, PressesWhileTwoCardsAreUpChangeNothing) {
    for (bool matching : {true, false}) {
        deal({});
        auto [a, b] = matching ? matchingPair() : mismatchedPair();
        ASSERT_TRUE(press(a));
        ASSERT_TRUE(press(b));
        // At 0.1 s neither outcome is due yet, the match at 0.5 s or the turn back at 1.7 s, so
        // both slots are still full for either kind of pair.
        h.advance(0.1);
        Card* other = nullptr;
        for (Card* c : gm->deck)
            if (c != a && c != b) other = c;
        const int ups = starts("CardSound4");
        // The press itself is expected to return true. What must hold is that the game does
        // nothing with it: no sound, no move counted, no slot changed and no turn begun on the
        // third card.
        ASSERT_TRUE(press(other));
        EXPECT_TRUE(press(a));
        EXPECT_TRUE(press(b));
        // A direct call changes nothing either.
        gm->chooseCard(*a);
        gm->chooseCard(*other);
        EXPECT_EQ(starts("CardSound4"), ups);
        EXPECT_EQ(gm->moves, 1);
        EXPECT_EQ(gm->card1, a);
        EXPECT_EQ(gm->card2, b);
        EXPECT_TRUE(other->showsBack());
        EXPECT_EQ(other->flipAnimCounter1, 0);
        EXPECT_FALSE(other->disabled());
    }
}

TEST_F(TurnTest, PressingTheSingleCardUpChangesNothing) {
    Card* a = gm->deck[0];
    ASSERT_TRUE(press(a));
    h.advance(1);
    ASSERT_TRUE(press(a));
    // The choice is also made directly, past the input. A card has the same value as itself, so if
    // it were let into the second slot it would count as its own match.
    gm->chooseCard(*a);
    EXPECT_EQ(gm->card1, a);
    EXPECT_EQ(gm->card2, nullptr);
    EXPECT_EQ(gm->moves, 0);
    EXPECT_EQ(starts("CardSound4"), 1);
    EXPECT_FALSE(a->showsBack());
}

TEST_F(TurnTest, TheMovesLabelCountsSecondCards) {
    auto* moves = label("PanelBottom/Sections/SectionMoves/moves");
    for (int turn = 1; turn <= 3; ++turn) {
        auto [a, b] = mismatchedPair();
        ASSERT_TRUE(press(a));
        // The first card of a turn must leave the count alone. It goes up with the second card, so
        // in the third turn it is 2 after the first press and 3 after the second.
        EXPECT_EQ(gm->moves, turn - 1);
        ASSERT_TRUE(press(b));
        EXPECT_EQ(moves->text(), std::to_string(turn));
        // A mismatch with animations holds the slots for 2.2 s, so 2.5 s makes room for the next
        // pair.
        h.advance(2.5);
    }
    gm->resetGame();
    EXPECT_EQ(moves->text(), "0");
}

struct PendingCase {
    const char* name;
    bool matching;
    // The times are picked to fall between events. For a match, 0.3 s is before the score at 0.5
    // s, while 0.7 and 1.0 s are between the score and the freeing of the slots at 1.7 s. For a
    // mismatch, 1.0 s is before the turn back at 1.7 s, and 1.8 s is between it and the freeing at
    // 2.2 s.
    double resetAfter;  // seconds after the second card
};

class NewGameDropsPending : public MatchFixture,
                            public ::testing::WithParamInterface<PendingCase> {};

TEST_P(NewGameDropsPending, NothingOfTheOldTurnReachesTheNewGame) {
    const PendingCase& c = GetParam();
    auto [a, b] = c.matching ? matchingPair() : mismatchedPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    h.advance(c.resetAfter);
    // The counts are taken just before the reset. Sounds that the old turn has made by then are
    // allowed, and one more after it means that something pending has survived.
    const int flyOffs = starts("CardSound2");
    const int downs = starts("CardSound3");
    const int matches = starts("CardMatch");
    gm->resetGame();
    gm->grid()->setModulate(Palette::btnColorStandard);
    h.frame();
    // A turn of the new game begins before the old waits would have ended.
    Card* first = gm->deck[0];
    ASSERT_TRUE(press(first));
    // Four seconds outlast the waits of the old turn, the longest of which end 2.2 s after its
    // second card. A wait that was not dropped would have acted by now.
    h.advance(4);
    EXPECT_EQ(gm->score, 0);
    EXPECT_EQ(starts("CardSound2"), flyOffs);
    EXPECT_EQ(starts("CardSound3"), downs);
    EXPECT_EQ(starts("CardMatch"), matches);
    EXPECT_EQ(gm->card1, first) << "the old turn emptied the new game's slots";
    // A single card that is up is disabled until the second one joins it, so this shows that the
    // new turn is still as the press left it.
    EXPECT_TRUE(first->disabled());
    EXPECT_FALSE(first->showsBack());
    EXPECT_FALSE(menuButton()->disabled());
    EXPECT_EQ(gm->flippedPairs, 0);
    for (Card* card : gm->deck) EXPECT_FALSE(card->leaving());
}

INSTANTIATE_TEST_SUITE_P(PendingTurns, NewGameDropsPending,
                         ::testing::Values(PendingCase{"PendingMatch", true, 0.3},
                                           PendingCase{"PendingTurnBack", false, 1.0},
                                           PendingCase{"TurnBackSettling", false, 1.8},
                                           PendingCase{"PairLeaving", true, 0.7},
                                           PendingCase{"SlideWaiting", true, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnTest, ALeavingCardCanNeverBeChosen) {
    auto [a, b] = matchingPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    // Just after 1.7 s, when the slots are free but the cards have not yet gone.
    h.advance(1.71);
    // The slots are free and the pair is still sliding off, enabled.
    ASSERT_EQ(gm->card1, nullptr);
    ASSERT_FALSE(a->discarded());
    ASSERT_FALSE(a->disabled());
    // Neither the slots nor the disabled flag would refuse these cards now, so chooseCard itself
    // has to turn down a card that is leaving. Otherwise the pair could be matched and scored a
    // second time.
    gm->chooseCard(*a);
    gm->chooseCard(*b);
    EXPECT_EQ(gm->card1, nullptr);
    EXPECT_EQ(gm->moves, 1);
    h.advance(1);
    EXPECT_TRUE(a->discarded());
    gm->chooseCard(*a);
    EXPECT_EQ(gm->card1, nullptr);
    // And a discarded card ignores presses through the board.
    h.click({a->globalRect().x + 10, a->globalRect().y + 10});
    EXPECT_EQ(gm->card1, nullptr);
}

// The menu can be opened while a mismatched pair turns down. Its pause holds the
// cards' animation, while the wait that frees the slots counts on; on the way
// back a card can be chosen again before its turn down has shown the back.
struct ChosenMidTurnCase {
    const char* name;
    bool animationsAfterPause;  // the settings may switch them off meanwhile
};

class ChosenWhileTurningDown : public MatchFixture,
                               public ::testing::WithParamInterface<ChosenMidTurnCase> {};

TEST_P(ChosenWhileTurningDown, TheChosenCardEndsFaceUpAtRest) {
    auto [a, b] = mismatchedPair();
    // The cell is where the layout puts the card at rest. It is read before the first press, and
    // the position at the end is compared with it.
    const qe::Vec2 cell = a->parent()->arrangedRect(*a).pos();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    const double t0 = h.now();
    h.advance(t0 + 1.8 - h.now());  // a third of the way into the turn down
    ASSERT_GT(a->flipAnimCounter1, 0);
    // The pause begins at 1.8 s, and one more second leads to 2.8 s, past the 2.2 s at which the
    // slots free. The card is then free to be chosen but still stands partly turned.
    h.tree().setPaused(true);
    setAnimations(false);
    h.advance(1);
    ASSERT_EQ(gm->card1, nullptr) << "the slots were freed during the pause";
    // Animations are off during the pause in both cases. Here they come back on in one case and
    // stay off in the other, so the half-finished turn is taken up under both settings.
    setAnimations(GetParam().animationsAfterPause);
    h.tree().setPaused(false);
    const int downs = starts("CardSound3");
    const int ups = starts("CardSound4");
    ASSERT_TRUE(press(a));
    EXPECT_EQ(starts("CardSound4"), ups + 1) << "the card is being turned up";
    EXPECT_EQ(starts("CardSound3"), downs);
    // The card is checked after every single tick, because a turn down that is still running could
    // show the back for a moment and be hidden again by the end.
    for (int tick = 1; tick <= 60; ++tick) {
        ticks(1);
        ASSERT_FALSE(a->showsBack()) << "tick " << tick;
    }
    EXPECT_EQ(gm->card1, a);
    // The card must have stopped ticking and stand within 0.05 of its cell on both axes, so no
    // part of the broken-off turn is left in its place.
    EXPECT_FALSE(a->tickEnabled());
    EXPECT_TRUE(near(a->position().x, cell.x, 0.05f) && near(a->position().y, cell.y, 0.05f))
        << a->position().x << ", " << a->position().y;
}

INSTANTIATE_TEST_SUITE_P(AfterAPause, ChosenWhileTurningDown,
                         ::testing::Values(ChosenMidTurnCase{"AnimationsBackOn", true},
                                           ChosenMidTurnCase{"AnimationsSwitchedOff", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnTest, TheMatchComparesValuesOnly) {
    deal({.difficulty = 1, .face = 1});
    Card* fiveA = nullptr;
    Card* fiveB = nullptr;
    for (Card* c : gm->deck) {
        if (c->value == 5 && c->suit == 2) fiveA = c;
        if (c->value == 5 && c->suit == 4) fiveB = c;
    }
    ASSERT_TRUE(press(fiveA));
    ASSERT_TRUE(press(fiveB));
    // Two fives of different suits must start the match timer and leave the timer for turning back
    // stopped. The outcome is settled at the second press, so no time has to pass here.
    EXPECT_FALSE(gm->matchTimer->isStopped());
    EXPECT_TRUE(gm->flipTimer->isStopped());
}

}  // namespace
}  // namespace quorrin::testing
