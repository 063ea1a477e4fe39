// The counters as the game applies them: the points of a match, the move
// penalty and its floor, the two counting timers, the won game's award with
// the bank's cap and the save, and the labels every change is written to.
#include "tests/match/match_fixture.h"

namespace quorrin::testing {
namespace {

using ScoringTest = MatchFixture;

struct PointsCase {
    int difficulty;
    std::int64_t seconds;
    std::int64_t points;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it failures would show the raw bytes of the parameter.
void PrintTo(const PointsCase& c, std::ostream* os) {
    *os << "difficulty" << c.difficulty << "_at" << c.seconds << "s";
}

class MatchPoints : public MatchFixture, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(MatchPoints, TheGameAddsThePointsAtTheSecondsOfTheMatch) {
    deal({.difficulty = GetParam().difficulty});
    auto [a, b] = matchingPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    // Set after the presses because the points are taken when the match scores, not when the cards
    // are chosen. The 0.51 s that follow are enough for that but shorter than the one-second
    // clock, so 99 does not slip to 100.
    gm->seconds = GetParam().seconds;
    h.advance(0.51);
    EXPECT_EQ(gm->score, GetParam().points);
    const auto paths = labelPaths();
    for (const auto& p : paths.at("score"))
        EXPECT_EQ(label(p)->text(), std::to_string(GetParam().points)) << p;
}

// Cases lie on both sides of the edges at 100 and 200 seconds: hard drops from 3 + 5 to 2 + 5,
// medium from 2 + 3 to 0 + 3.
INSTANTIATE_TEST_SUITE_P(BandsAndDifficulties, MatchPoints,
                         ::testing::Values(PointsCase{1, 99, 8}, PointsCase{1, 100, 7},
                                           PointsCase{2, 199, 5}, PointsCase{2, 200, 3},
                                           PointsCase{3, 0, 4}, PointsCase{3, 250, 1}));

TEST_F(ScoringTest, TheDifficultyIsReadWhenTheMatchScores) {
    deal({.difficulty = 3});
    auto [a, b] = matchingPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    save->g_data["difficulty"] = 1;  // changed in the settings mid-game
    h.advance(0.51);
    // 8 is the hard score at second 0, where easy would give 4; the deck keeps the 28 cards it was
    // dealt with.
    EXPECT_EQ(gm->score, 8);
    EXPECT_EQ(gm->deck.size(), 28u);
}

struct PenaltyCase {
    int difficulty;
    std::int64_t start;
    std::int64_t afterMove;
};
void PrintTo(const PenaltyCase& c, std::ostream* os) {
    *os << "difficulty" << c.difficulty;
}

class MovePenalty : public MatchFixture, public ::testing::WithParamInterface<PenaltyCase> {};

TEST_P(MovePenalty, EachSecondCardCostsBonus) {
    deal({.difficulty = GetParam().difficulty});
    EXPECT_EQ(gm->bonus, GetParam().start);
    auto [a, b] = mismatchedPair();
    ASSERT_TRUE(press(a));
    // The first card of a turn is free; the charge falls with the second one.
    EXPECT_EQ(gm->bonus, GetParam().start);
    ASSERT_TRUE(press(b));
    EXPECT_EQ(gm->bonus, GetParam().afterMove);
    EXPECT_EQ(labelsDisagree(), "");
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, MovePenalty,
                         ::testing::Values(PenaltyCase{1, 999, 997}, PenaltyCase{2, 600, 599},
                                           PenaltyCase{3, 300, 300}));

TEST_F(ScoringTest, TheBonusStopsAtZeroForTheRestOfTheGame) {
    deal({.difficulty = 1});
    // Hard takes 2 per move, so a bonus of 1 would go to -1 without the floor.
    gm->bonus = 1;
    auto [a, b] = mismatchedPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    EXPECT_EQ(gm->bonus, 0);
    EXPECT_TRUE(gm->bonusTimer->isStopped());
    EXPECT_EQ(label("PanelSide/Sections/SectionBonus/bonus")->text(), "0");
    h.advance(5);
    EXPECT_EQ(gm->bonus, 0);
    EXPECT_TRUE(gm->bonusTimer->isStopped());
    // The countdown reaching 0 stops it the same way.
    deal({.difficulty = 2});
    gm->bonus = 2;
    // Two steps of 0.7 s take the 2 down to 0 at 1.4 s.
    h.advance(1.41);
    EXPECT_EQ(gm->bonus, 0);
    EXPECT_TRUE(gm->bonusTimer->isStopped());
    h.advance(3);
    EXPECT_EQ(gm->bonus, 0);
    EXPECT_EQ(labelsDisagree(), "");
    // A new game starts it again.
    deal({.difficulty = 2});
    EXPECT_FALSE(gm->bonusTimer->isStopped());
}

TEST_F(ScoringTest, SecondsClimbEverySecondAndTheBonusFallsEvery0_7s) {
    deal({.difficulty = 2});
    h.advance(0.69);
    EXPECT_EQ(gm->bonus, 600);
    h.advance(0.02);
    EXPECT_EQ(gm->bonus, 599);
    EXPECT_EQ(gm->seconds, 0);
    h.advance(0.3);
    EXPECT_EQ(gm->seconds, 1);
    h.advance(9);
    EXPECT_EQ(gm->seconds, 10);
    // 10.01 s have passed: the fourteenth step came at 9.8 s and the fifteenth is due at 10.5 s.
    EXPECT_EQ(gm->bonus, 600 - 14);
    EXPECT_EQ(labelsDisagree(), "");
}

TEST_F(ScoringTest, EveryCounterIsWrittenToAllItsLabels) {
    // Hidden panels hear every write too: layout 1 hides the side and min panels.
    deal({.layout = 1});
    gm->countSeconds();
    gm->countSeconds();
    gm->countBonus();
    EXPECT_EQ(labelsDisagree(), "");
    auto [a, b] = matchingPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    h.advance(0.6);
    EXPECT_EQ(gm->score, 6);
    EXPECT_EQ(labelsDisagree(), "");
    for (const auto& [counter, paths] : labelPaths())
        for (const auto& p : paths) EXPECT_FALSE(label(p)->text().empty()) << p;
    EXPECT_FALSE(hud("PanelSide")->visible());
    EXPECT_EQ(label("PanelSide/Sections/SectionScore/score")->text(), "6");
    EXPECT_EQ(label("PanelMin/Sections/SectionScore/Row/score")->text(), "6");
}

TEST_F(ScoringTest, TheWonGameIsBankedWithTheCapAndSaved) {
    deal({.difficulty = 2});
    save->g_data["bankScore"] = 99990;
    // Puts 99990 on disk first, so the 99999 read back below can only come from winScore's own
    // save.
    save->save_data();
    gm->score = 100;
    gm->seconds = 150;
    gm->bonus = 356;
    gm->winScore();
    // winScore overwrites its inputs with the awards: 100 + 50 for medium, and the 150 seconds
    // become 1.5 x 150 = 225.
    EXPECT_EQ(gm->score, 150);
    EXPECT_EQ(gm->seconds, 225);
    EXPECT_EQ(gm->totalScore, 150 + 225 + 356);
    EXPECT_EQ(gm->bankScoreShow, 99990);
    EXPECT_EQ(gm->tmpScore, 0);
    EXPECT_EQ(save->getInt("bankScore"), 99999);
    SaveFile reread(h.dataDir());
    EXPECT_EQ(reread.getInt("bankScore"), 99999);

    // The first call has replaced score and seconds, so the inputs are set afresh. 112 + 50 + 225
    // + 356 = 743, and with 100 in the bank that makes 843.
    save->g_data["bankScore"] = 100;
    gm->score = 112;
    gm->seconds = 150;
    gm->bonus = 356;
    gm->winScore();
    EXPECT_EQ(gm->totalScore, 743);
    EXPECT_EQ(SaveFile(h.dataDir()).getInt("bankScore"), 843);
}

TEST_F(ScoringTest, AWholeGameEndsWithTheAwardBankedAndTheLastSecondOnShow) {
    deal({.difficulty = 3});
    save->g_data["bankScore"] = 10;
    h.advance(3.2);
    for (int pair = 0; pair < gm->goal; ++pair) {
        auto [a, b] = matchingPair();
        ASSERT_TRUE(press(a));
        ASSERT_TRUE(press(b));
        // Each turn waits out the match and the pair's leaving, which frees both slots for the
        // next one.
        h.advance(1.9);
    }
    // Copied now, because the award replaces gm->seconds once the game is over.
    const std::int64_t secondsPlayed = gm->seconds;
    const std::int64_t bonusLeft = gm->bonus;
    h.advance(1.5);
    ASSERT_FALSE(gm->is_Game_Running);
    // On easy the time award up to 100 seconds is 250 less the seconds; 14 turns of 1.9 s after
    // 3.2 s stay far below that, so each match brings 4 points too.
    EXPECT_EQ(gm->seconds, 250 - secondsPlayed);
    EXPECT_EQ(gm->score, 14 * 4 + 25);
    EXPECT_EQ(gm->totalScore, gm->score + gm->seconds + bonusLeft);
    EXPECT_EQ(gm->bankScoreShow, 10);
    EXPECT_EQ(SaveFile(h.dataDir()).getInt("bankScore"), 10 + gm->totalScore);
    // The seconds labels still show the time played.
    EXPECT_EQ(label("PanelBottom/Sections/SectionTimer/seconds")->text(),
              std::to_string(secondsPlayed));
}

TEST_F(ScoringTest, TimersStandStillWhilePausedAndGoOnAfter) {
    auto [a, b] = mismatchedPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    h.advance(1.5);
    const auto seconds = gm->seconds;
    const auto bonus = gm->bonus;
    h.tree().setPaused(true);
    h.advance(10);
    EXPECT_EQ(gm->seconds, seconds);
    EXPECT_EQ(gm->bonus, bonus);
    EXPECT_EQ(gm->card1, a) << "the turn-back waited";
    EXPECT_EQ(starts("CardSound3"), 0);
    h.tree().setPaused(false);
    // The 1.5 s before the pause still count: 1.71 s of unpaused time are enough for the
    // turn-back.
    h.advance(0.21);
    EXPECT_EQ(starts("CardSound3"), 2);
    h.advance(1);
    EXPECT_EQ(gm->seconds, seconds + 1);
    EXPECT_GT(bonus, gm->bonus);
}

TEST_F(ScoringTest, ThePairLeavingWaitCountsOnWhilePaused) {
    auto [a, b] = matchingPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    h.advance(0.51);
    ASSERT_TRUE(menuButton()->disabled());
    h.tree().setPaused(true);
    // This wait does not stop with the tree: the first slot is free and the menu button is back
    // while the pause still holds.
    h.advance(1.9);
    EXPECT_FALSE(menuButton()->disabled());
    EXPECT_EQ(gm->card1, nullptr);
    h.tree().setPaused(false);
}

}  // namespace
}  // namespace quorrin::testing
