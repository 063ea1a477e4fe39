/*
 * Checks the rules of the card game as plain functions: what is dealt, how it is shuffled, and how
 * moves, matches and a won game turn into numbers. A difficulty picks the deck's shape, the
 * ordered deck follows from it, and a seed decides how the shuffle rearranges that deck. Points of
 * single matches add up to a score, which the final award joins with time, bonus and bank; the
 * worked examples at the end run that chain as a whole.
 */
#include "match/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace quorrin::rules {
namespace {

// --- The deck -----------------------------------------------------------------

TEST(RulesDeckShape, EachDifficultyDealsFourRowsOfPairs) {
    struct Row {
        int difficulty;
        DeckShape shape;
    };
    const Row rows[] = {
        {kHard, {13, 52, 26, 13}},
        {kMedium, {10, 40, 20, 10}},
        {kEasy, {7, 28, 14, 7}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.difficulty);
        auto shape = deckShape(row.difficulty);
        ASSERT_TRUE(shape.has_value());
        EXPECT_EQ(*shape, row.shape);
        // Four rows of columns and two cards to a pair must give the same count: for hard 4 x 13 =
        // 52 = 2 x 26.
        EXPECT_EQ(shape->cardCount, 4 * shape->columns);
        EXPECT_EQ(shape->cardCount, 2 * shape->goal);
    }
}

TEST(RulesDeckShape, UnknownDifficultyDealsNothing) {
    for (int d : {0, 4, -1, 7}) {
        SCOPED_TRACE(d);
        EXPECT_FALSE(deckShape(d).has_value());
        EXPECT_TRUE(orderedDeck(d, 4).empty());
        EXPECT_TRUE(orderedDeck(d, 1).empty());
    }
}

TEST(RulesSuitLimit, OnlyTheClassicFaceSetHasFourSuits) {
    EXPECT_EQ(suitLimitFor(1), 4);
    for (int face : {2, 3, 4}) EXPECT_EQ(suitLimitFor(face), 1) << face;
}

TEST(RulesOrderedDeck, FourRisingRunsWithTheRightSuits) {
    for (int difficulty : {kHard, kMedium, kEasy}) {
        for (int suitLimit : {4, 1}) {
            SCOPED_TRACE(testing::Message()
                         << "difficulty " << difficulty << " suits " << suitLimit);
            const int top = deckShape(difficulty)->highestValue;
            auto deck = orderedDeck(difficulty, suitLimit);
            ASSERT_EQ(deck.size(), static_cast<std::size_t>(4 * top));
            std::size_t i = 0;
            for (int k = 1; k <= 4; ++k) {
                for (int v = 1; v <= top; ++v, ++i) {
                    // Runs follow one another, so suit k and value v sit at (k - 1) x top + v - 1:
                    // in the hard deck with four suits, {3, 5} is card 30. With one suit the run
                    // number is dropped and suit 1 is used throughout.
                    EXPECT_EQ(deck[i], (CardId{suitLimit == 4 ? k : 1, v})) << "card " << i;
                }
            }
            // Every value four times, so each value yields two pairs.
            std::map<int, int> perValue;
            for (auto c : deck) ++perValue[c.value];
            EXPECT_EQ(perValue.size(), static_cast<std::size_t>(top));
            for (auto [value, count] : perValue) EXPECT_EQ(count, 4) << "value " << value;
        }
    }
}

TEST(RulesOrderedDeck, HardWithClassicFacesHasFiftyTwoDifferentCards) {
    auto deck = orderedDeck(kHard, 4);
    std::set<std::pair<int, int>> distinct;
    for (auto c : deck) distinct.insert({c.suit, c.value});
    EXPECT_EQ(distinct.size(), 52u);
}

TEST(RulesMatch, ValueDecidesAndSuitNever) {
    EXPECT_TRUE(isMatch({2, 5}, {4, 5}));
    // Two equal cards must match too, since a deck with one suit holds nothing but such pairs.
    EXPECT_TRUE(isMatch({1, 5}, {1, 5}));
    EXPECT_FALSE(isMatch({1, 5}, {1, 6}));
    EXPECT_FALSE(isMatch({3, 13}, {3, 12}));
}

// --- The shuffle --------------------------------------------------------------

TEST(RulesShuffle, AFixedSeedGivesAFixedDeal) {
    // Worked out independently of this code from the generator's definition.
    const std::vector<CardId> expected = {
        {2, 7}, {2, 6}, {4, 4}, {2, 2}, {3, 5}, {1, 5}, {1, 2}, {1, 3}, {2, 4}, {2, 3},
        {1, 6}, {4, 1}, {1, 4}, {2, 1}, {1, 1}, {4, 2}, {3, 1}, {3, 6}, {3, 4}, {3, 3},
        {2, 5}, {4, 3}, {4, 7}, {3, 2}, {4, 6}, {3, 7}, {4, 5}, {1, 7},
    };
    auto deck = orderedDeck(kEasy, 4);
    // The list fixes both the generator and the order in which the shuffle draws from it; a change
    // to either would deal other cards for the same seed.
    shuffleInPlace(deck, 20260101);
    EXPECT_EQ(deck, expected);
}

TEST(RulesShuffle, KeepsEveryCardAndDependsOnTheSeed) {
    const auto ordered = orderedDeck(kHard, 4);
    auto a = ordered;
    auto b = ordered;
    auto c = ordered;
    shuffleInPlace(a, 1);
    shuffleInPlace(b, 1);
    shuffleInPlace(c, 2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, ordered);
    auto key = [](CardId x, CardId y) {
        return std::pair(x.suit, x.value) < std::pair(y.suit, y.value);
    };
    // Sorting undoes the shuffle only if no card was lost or doubled on the way.
    std::sort(a.begin(), a.end(), key);
    EXPECT_EQ(a, ordered);  // ordered is already sorted by suit, then value
}

TEST(RulesShuffle, EveryOrderIsEquallyLikely) {
    // 60000 deals of three cards: each of the six orders expects 10000 (standard
    // deviation about 91). The classic off-by-one shuffle lands near 8900 or 11100.
    std::map<std::vector<int>, int> seen;
    // Seeds are consecutive and fixed: the counts come out the same on every run, and neighbouring
    // seeds must still give unrelated deals.
    for (std::uint64_t seed = 0; seed < 60000; ++seed) {
        std::vector<int> items{0, 1, 2};
        shuffleInPlace(items, seed);
        ++seen[items];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // 400 either way is more than four standard deviations, yet narrow enough to shut out the
        // 8900 and 11100 of a skewed shuffle.
        EXPECT_GT(count, 9600);
        EXPECT_LT(count, 10400);
    }
}

TEST(RulesShuffle, ShortListsAreLeftAlone) {
    std::vector<int> none;
    shuffleInPlace(none, 7);
    EXPECT_TRUE(none.empty());
    std::vector<int> one{42};
    shuffleInPlace(one, 7);
    EXPECT_EQ(one, std::vector<int>{42});
    ShuffleSource source(7);
    // No number lies below 0, so the answer for an empty range is set to 0 instead of failing.
    EXPECT_EQ(source.below(0), 0u);
    EXPECT_EQ(source.below(1), 0u);
}

// --- The bonus ----------------------------------------------------------------

TEST(RulesBonus, StartingValueAndPenaltyByDifficulty) {
    EXPECT_EQ(startingBonus(kHard), 999);
    EXPECT_EQ(startingBonus(kMedium), 600);
    EXPECT_EQ(startingBonus(kEasy), 300);
    EXPECT_FALSE(startingBonus(0).has_value());
    EXPECT_FALSE(startingBonus(4).has_value());

    EXPECT_EQ(movePenalty(kHard), 2);
    EXPECT_EQ(movePenalty(kMedium), 1);
    EXPECT_EQ(movePenalty(kEasy), 0);
    // A stray difficulty must never raise the bonus through a negative penalty.
    EXPECT_EQ(movePenalty(7), 0);
    EXPECT_EQ(movePenalty(0), 0);
}

TEST(RulesBonus, NeverFallsBelowZeroAndStopsTheTimerThere) {
    // The pair holds the new bonus and whether it has run out: 10 - 2 leaves 8, and the countdown
    // goes on.
    EXPECT_EQ(applyMovePenalty(10, kHard), (BonusDrop{8, false}));
    EXPECT_EQ(applyMovePenalty(2, kHard), (BonusDrop{0, true}));
    EXPECT_EQ(applyMovePenalty(1, kHard), (BonusDrop{0, true}));  // not -1
    EXPECT_EQ(applyMovePenalty(1, kMedium), (BonusDrop{0, true}));
    EXPECT_EQ(applyMovePenalty(2, kMedium), (BonusDrop{1, false}));
    EXPECT_EQ(countBonusStep(2), (BonusDrop{1, false}));
    EXPECT_EQ(countBonusStep(1), (BonusDrop{0, true}));
    // A step from 0 stays at 0 and reports the end again rather than going to -1.
    EXPECT_EQ(countBonusStep(0), (BonusDrop{0, true}));
}

TEST(RulesBonus, EasyMovesNeverCostBonus) {
    EXPECT_EQ(applyMovePenalty(165, kEasy), (BonusDrop{165, false}));
    EXPECT_EQ(applyMovePenalty(1, kEasy), (BonusDrop{1, false}));
}

// --- Points of a match --------------------------------------------------------

TEST(RulesMatchPoints, TimeBandsAndDifficulty) {
    struct Row {
        std::int64_t seconds;
        std::int64_t hard, medium, easy;
    };
    // Each value is a time part plus a difficulty part: 3, 2 or 0 with edges at 100 and 200
    // seconds, plus 5 for hard, 3 for medium or 1 for easy. Medium at 150 seconds gives 2 + 3 = 5.
    const Row rows[] = {
        {0, 8, 6, 4},   {99, 8, 6, 4},  {100, 7, 5, 3},    {150, 7, 5, 3},
        {199, 7, 5, 3}, {200, 5, 3, 1}, {100000, 5, 3, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.seconds);
        EXPECT_EQ(matchPoints(r.seconds, kHard), r.hard);
        EXPECT_EQ(matchPoints(r.seconds, kMedium), r.medium);
        EXPECT_EQ(matchPoints(r.seconds, kEasy), r.easy);
    }
    EXPECT_EQ(matchTimePart(99), 3);
    EXPECT_EQ(matchTimePart(100), 2);
    EXPECT_EQ(matchTimePart(199), 2);
    EXPECT_EQ(matchTimePart(200), 0);
    // An unknown difficulty scores like easy.
    EXPECT_EQ(matchDifficultyPart(9), 1);
}

// --- The award of a won game --------------------------------------------------

TEST(RulesAward, DifficultyAward) {
    EXPECT_EQ(difficultyAward(kHard), 75);
    EXPECT_EQ(difficultyAward(kMedium), 50);
    EXPECT_EQ(difficultyAward(kEasy), 25);
}

TEST(RulesAward, TimeAwardAtTheEdgesOfEveryBand) {
    struct Row {
        std::int64_t seconds;
        std::int64_t hard, medium, easy;
    };
    // 100 and 101, like 200 and 201, stand on the two sides of an edge. Hard at 200 gives 2 x (300
    // - 200) = 200; at 201 it gives 1.5 x 99, rounded to 149, plus 50 = 199.
    const Row rows[] = {
        {0, 600, 600, 250},  {100, 400, 400, 150}, {101, 398, 299, 149},
        {200, 200, 150, 50}, {201, 199, 149, 149}, {251, 124, 99, 99},
        {300, 50, 50, 50},   {301, 50, 50, 50},    {5000, 50, 50, 50},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.seconds);
        EXPECT_EQ(timeAward(r.seconds, kHard), r.hard);
        EXPECT_EQ(timeAward(r.seconds, kMedium), r.medium);
        EXPECT_EQ(timeAward(r.seconds, kEasy), r.easy);
    }
}

TEST(RulesAward, TimeAwardRoundsHalvesUpAndNeverFallsBelowFifty) {
    EXPECT_EQ(timeAward(101, kMedium), 299);  // 1.5 x 199 = 298.5
    EXPECT_EQ(timeAward(102, kMedium), 297);  // 1.5 x 198, exact
    EXPECT_EQ(timeAward(150, kMedium), 225);
    EXPECT_EQ(timeAward(201, kHard), 199);  // 1.5 x 99 = 148.5 -> 149, + 50
    EXPECT_EQ(timeAward(299, kHard), 52);   // 1.5 x 1 = 1.5 -> 2, + 50
    for (int d : {kHard, kMedium, kEasy}) {
        // The range runs past 300, where the time left would turn negative, and the ASSERT ends at
        // the first bad second instead of reporting hundreds.
        for (std::int64_t s = 0; s <= 400; ++s) {
            ASSERT_GE(timeAward(s, d), 50) << "difficulty " << d << " at " << s;
        }
    }
}

TEST(RulesAward, BankIsCappedButTheTotalIsNot) {
    EXPECT_EQ(addToBank(kBankCap - 9, 100), kBankCap);
    EXPECT_EQ(addToBank(kBankCap - 100, 100), kBankCap);
    EXPECT_EQ(addToBank(kBankCap - 101, 100), kBankCap - 1);
    EXPECT_EQ(addToBank(kBankCap, 0), kBankCap);
    EXPECT_EQ(addToBank(0, 743), 743);

    // A big game still shows its whole total, while the bank stops at the cap.
    auto a = finalAward(200000, 10, 999, kHard, kBankCap - 9);
    // 580 is the time award for hard at 10 seconds, 2 x 290.
    EXPECT_EQ(a.totalScore, 200000 + 75 + 580 + 999);
    EXPECT_EQ(a.bankBefore, kBankCap - 9);
    EXPECT_EQ(a.bankAfter, kBankCap);
}

TEST(RulesAward, WorkedExamples) {
    struct Example {
        const char* name;
        int difficulty;
        std::vector<std::pair<int, std::int64_t>> matchesAt;  // (how many, seconds)
        std::int64_t lastSecond;
        std::int64_t bonus;
        std::int64_t bank;
        FinalAward expected;
    };
    const Example examples[] = {
        {"medium", kMedium, {{12, 50}, {8, 150}}, 150, 356, 100, {162, 225, 356, 743, 100, 843}},
        {"hard near the cap",
         kHard,
         {{10, 99}, {10, 100}, {6, 251}},
         251,
         0,
         kBankCap - 200,
         {255, 124, 0, 379, kBankCap - 200, kBankCap}},
        {"easy", kEasy, {{14, 95}}, 95, 165, 0, {81, 155, 165, 401, 0, 401}},
    };
    for (const auto& ex : examples) {
        SCOPED_TRACE(ex.name);
        std::int64_t score = 0;
        int pairs = 0;
        for (auto [count, seconds] : ex.matchesAt) {
            // Medium: 12 x 6 + 8 x 5 = 112 points, which the difficulty award of 50 raises to 162.
            // With 225 for 150 seconds and a bonus of 356 the total is 743, and the bank goes from
            // 100 to 843.
            for (int i = 0; i < count; ++i) score += matchPoints(seconds, ex.difficulty);
            pairs += count;
        }
        // Guards the example itself: the groups must add up to a full board, such as 10 + 10 + 6 =
        // 26 pairs on hard.
        EXPECT_EQ(pairs, deckShape(ex.difficulty)->goal);
        EXPECT_EQ(finalAward(score, ex.lastSecond, ex.bonus, ex.difficulty, ex.bank), ex.expected);
    }
}

}  // namespace
}  // namespace quorrin::rules
