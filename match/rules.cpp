/*
 * Works out a game's figures from its arguments alone; the one state kept is the shuffle's
 * generator. A difficulty becomes a deck shape, and the shape an ordered list of cards. Bonus
 * drops for moves and for timer beats share one helper that stops at 0. At a win, score, seconds,
 * bonus and bank go into a single award.
 */
#include "match/rules.h"

#include <limits>

namespace quorrin::rules {

namespace {

// One and a half times n, halves rounded up; n is never negative where it is used.
constexpr std::int64_t threeHalves(std::int64_t n) {
    // Adding 1 before the integer division rounds halves up: 5 gives 16 / 2 = 8, while 4 gives 13
    // / 2 = 6.
    return (3 * n + 1) / 2;
}

}  // namespace

std::optional<DeckShape> deckShape(int difficulty) {
    switch (difficulty) {
        case kHard:
            return DeckShape{13, 52, 26, 13};
        case kMedium:
            return DeckShape{10, 40, 20, 10};
        case kEasy:
            return DeckShape{7, 28, 14, 7};
        default:
            return std::nullopt;
    }
}

int suitLimitFor(int cardFaceChoice) {
    return cardFaceChoice == 1 ? 4 : 1;
}

std::vector<CardId> orderedDeck(int difficulty, int suitLimit) {
    std::vector<CardId> deck;
    auto shape = deckShape(difficulty);
    if (!shape) return deck;
    deck.reserve(static_cast<std::size_t>(shape->cardCount));
    for (int k = 1; k <= 4; ++k) {
        int suit = suitLimit == 4 ? k : 1;
        for (int v = 1; v <= shape->highestValue; ++v) deck.push_back({suit, v});
    }
    return deck;
}

std::size_t ShuffleSource::below(std::size_t bound) {
    // Rejection keeps every result equally likely: draws from the incomplete
    // last stretch of the generator's range are thrown away.
    using Word = std::mt19937_64::result_type;
    static_assert(std::numeric_limits<Word>::digits == 64);
    // Must come first: a bound of 0 would divide by zero below. No draw is used up here.
    if (bound <= 1) return 0;
    const Word n = bound;
    // The limit is a multiple of n. For n = 10 the maximum ends in 5, so the limit lies 5 below it
    // and the top six values are drawn again.
    const Word limit = std::numeric_limits<Word>::max() - std::numeric_limits<Word>::max() % n;
    Word x = engine_();
    while (x >= limit) x = engine_();
    return static_cast<std::size_t>(x % n);
}

std::optional<std::int64_t> startingBonus(int difficulty) {
    switch (difficulty) {
        case kHard:
            return 999;
        case kMedium:
            return 600;
        case kEasy:
            return 300;
        default:
            return std::nullopt;
    }
}

std::int64_t movePenalty(int difficulty) {
    if (difficulty < kHard || difficulty > kEasy) return 0;
    return 3 - difficulty;
}

BonusDrop dropBonus(std::int64_t bonus, std::int64_t amount) {
    std::int64_t left = bonus - amount;
    // A bonus of 1 less a penalty of 2 gives -1, returned as 0 with the stop flag; landing exactly
    // on 0 stops the timer too.
    if (left <= 0) return {0, true};
    return {left, false};
}

BonusDrop applyMovePenalty(std::int64_t bonus, int difficulty) {
    return dropBonus(bonus, movePenalty(difficulty));
}

BonusDrop countBonusStep(std::int64_t bonus) {
    return dropBonus(bonus, 1);
}

int matchTimePart(std::int64_t seconds) {
    if (seconds < 100) return 3;
    if (seconds < 200) return 2;
    return 0;
}

int matchDifficultyPart(int difficulty) {
    switch (difficulty) {
        case kHard:
            return 5;
        case kMedium:
            return 3;
        default:
            return 1;
    }
}

std::int64_t matchPoints(std::int64_t seconds, int difficulty) {
    return matchTimePart(seconds) + matchDifficultyPart(difficulty);
}

std::int64_t difficultyAward(int difficulty) {
    switch (difficulty) {
        case kHard:
            return 75;
        case kMedium:
            return 50;
        default:
            return 25;
    }
}

std::int64_t timeAward(std::int64_t s, int difficulty) {
    // Leaving here keeps `left` at 0 or more, as threeHalves needs. On Hard, 201 seconds leave 99,
    // worth 149 + 50 = 199.
    if (s > 300) return 50;
    const std::int64_t left = 300 - s;
    switch (difficulty) {
        case kHard:
            if (s <= 200) return 2 * left;
            return threeHalves(left) + 50;
        case kMedium:
            if (s <= 100) return 2 * left;
            if (s <= 200) return threeHalves(left);
            return 350 - s;
        default:
            if (s <= 200) return 250 - s;
            return 350 - s;
    }
}

std::int64_t addToBank(std::int64_t bank, std::int64_t award) {
    std::int64_t sum = bank + award;
    // A bank already above the cap also comes back as the cap.
    return sum >= kBankCap ? kBankCap : sum;
}

FinalAward finalAward(std::int64_t score, std::int64_t seconds, std::int64_t bonus, int difficulty,
                      std::int64_t bank) {
    FinalAward a{};
    a.score = score + difficultyAward(difficulty);
    a.timeAward = timeAward(seconds, difficulty);
    a.bonus = bonus;
    // Needs the score and time award set above. On Hard, score 100, 150 seconds and bonus 40 make
    // 175 + 300 + 40 = 515.
    a.totalScore = a.score + a.timeAward + a.bonus;
    a.bankBefore = bank;
    a.bankAfter = addToBank(bank, a.totalScore);
    return a;
}

}  // namespace quorrin::rules
