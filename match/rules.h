#pragma once
// The match's rules as plain functions: what a deck holds, how it is shuffled,
// what a move costs and what a match and a won game earn. Nothing here reads a
// clock, the save record or the screen; the game manager asks and applies.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace quorrin::rules {

// Difficulty codes as stored in the save record.
inline constexpr int kHard = 1;
inline constexpr int kMedium = 2;
inline constexpr int kEasy = 3;

// The bank is never raised above this by an award.
inline constexpr std::int64_t kBankCap = 99999;

// The deck a difficulty deals: every value from 1 to highestValue, four times.
struct DeckShape {
    int highestValue;
    int cardCount;
    int goal;     // pairs in the deck
    int columns;  // board columns; the board always has four rows
    bool operator==(const DeckShape&) const = default;
};

// Empty for a difficulty other than Hard, Medium or Easy: such a game deals nothing.
std::optional<DeckShape> deckShape(int difficulty);

// Face set 1 has four suits; every other set draws all its cards in suit 1.
int suitLimitFor(int cardFaceChoice);

struct CardId {
    int suit;
    int value;
    bool operator==(const CardId&) const = default;
};

// Two cards match on value alone; the suit never takes part.
constexpr bool isMatch(CardId a, CardId b) {
    return a.value == b.value;
}

// The deck before the shuffle: four runs k = 1..4 of rising values, each card of
// suit k when suitLimit is 4 and of suit 1 otherwise. Empty for a difficulty
// outside 1..3.
std::vector<CardId> orderedDeck(int difficulty, int suitLimit);

// Draws for the shuffle. The generator's output is fixed by the language
// standard and the bounded draw is our own, so a seed gives the same deal on
// every platform and every standard library.
class ShuffleSource {
public:
    explicit ShuffleSource(std::uint64_t seed) : engine_(seed) {}
    // Uniform in [0, bound); 0 when bound is 0 or 1.
    std::size_t below(std::size_t bound);

private:
    std::mt19937_64 engine_;
};

// Fisher-Yates: every order is equally likely, and the same seed always gives
// the same order.
template <class T>
void shuffleInPlace(std::vector<T>& items, std::uint64_t seed) {
    ShuffleSource source(seed);
    for (std::size_t i = items.size(); i > 1; --i) {
        using std::swap;
        swap(items[i - 1], items[source.below(i)]);
    }
}

// Bonus at the start of a game: 999 Hard, 600 Medium, 300 Easy. Empty for any
// other difficulty, in which case the game keeps the bonus it had.
std::optional<std::int64_t> startingBonus(int difficulty);

// Bonus taken by each move: 2 Hard, 1 Medium, 0 Easy (and 0 for an unknown
// difficulty, so that a stray value can never raise the bonus).
std::int64_t movePenalty(int difficulty);

// The bonus after a drop. When it reached 0 or less it is held at 0 and the
// bonus timer must stop for the rest of the game.
struct BonusDrop {
    std::int64_t bonus;
    bool stopTimer;
    bool operator==(const BonusDrop&) const = default;
};
BonusDrop dropBonus(std::int64_t bonus, std::int64_t amount);
// The drop when the second card of a turn is chosen.
BonusDrop applyMovePenalty(std::int64_t bonus, int difficulty);
// The drop on each beat of the bonus timer.
BonusDrop countBonusStep(std::int64_t bonus);

// Points of one match, from the seconds played at that moment.
int matchTimePart(std::int64_t seconds);  // 3 below 100 s, 2 below 200 s, else 0
int matchDifficultyPart(int difficulty);  // 5 Hard, 3 Medium, 1 otherwise
std::int64_t matchPoints(std::int64_t seconds, int difficulty);

// Added to the score when a game is won: 75 Hard, 50 Medium, 25 Easy (and any
// unknown difficulty is taken as Easy).
std::int64_t difficultyAward(int difficulty);

// What the seconds of a won game are worth; never below 50. Halves round up.
// An unknown difficulty is taken as Easy.
std::int64_t timeAward(std::int64_t seconds, int difficulty);

// The bank after an award, held at kBankCap from above.
std::int64_t addToBank(std::int64_t bank, std::int64_t award);

// Every figure of a won game, as the win screen shows them.
struct FinalAward {
    std::int64_t score;       // match points plus the difficulty award
    std::int64_t timeAward;   // replaces the seconds
    std::int64_t bonus;       // the bonus left, unchanged
    std::int64_t totalScore;  // score + timeAward + bonus; never capped
    std::int64_t bankBefore;  // the bank as it stood before the award
    std::int64_t bankAfter;   // the bank with the award added, capped
    bool operator==(const FinalAward&) const = default;
};
FinalAward finalAward(std::int64_t score, std::int64_t seconds, std::int64_t bonus, int difficulty,
                      std::int64_t bank);

}  // namespace quorrin::rules
