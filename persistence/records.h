#pragma once
// The player's records, one set for each difficulty: games won, the best time,
// the fewest moves and the best award of a won game. This is their shape (the
// keys, defaults and the values each may hold) and the rule by which a won
// game beats them; the file is records_file.h's.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "persistence/record.h"

namespace quorrin::records {

// The difficulties by their codes in the save record: 1 Hard, 2 Medium, 3 Easy.
inline constexpr std::array<int, 3> kDifficulties = {1, 2, 3};
// Their keys in the records file, or null for a code that is none of them.
const char* keyFor(int difficulty);

// No count or figure is kept beyond this; a game can never come near it.
inline constexpr std::int64_t kMostKept = 999'999'999;

// The fewest seconds on the board's counter, and the largest award, that a
// won game of `difficulty` can have: a stored best beyond them is no game's.
std::int64_t fastestSeconds(int difficulty);
std::int64_t largestAward(int difficulty);

struct Bests {
    std::int64_t gamesWon = 0;
    std::optional<std::int64_t> bestTime;     // seconds played, fewest
    std::optional<std::int64_t> fewestMoves;  // turns taken
    std::optional<std::int64_t> bestAward;    // the final award, highest
    bool operator==(const Bests&) const = default;
};

// What a won game brings to its difficulty's records.
struct WonGame {
    std::int64_t seconds;  // played, as the board's counter showed at the last pair
    std::int64_t moves;
    std::int64_t award;
};

// Which records a won game broke. A first win sets all of them at once.
struct Broken {
    bool firstWin = false;
    bool bestTime = false;
    bool fewestMoves = false;
    bool bestAward = false;
    bool any() const { return firstWin || bestTime || fewestMoves || bestAward; }
    bool operator==(const Broken&) const = default;
};

struct Outcome {
    Bests bests;
    Broken broken;
};

// The records after a won game. Only a strictly better figure replaces a best.
Outcome addWin(const Bests& before, const WonGame& game);

// The record for every difficulty at its default: nothing won yet.
nlohmann::ordered_json defaults();
// Every usable stored entry and the default for the rest, entry by entry
// ("medium.bestTime"). `stored` must be an object.
record::Checked check(const nlohmann::ordered_json& stored);

// One difficulty's entries of a checked record; nothing won for an unknown code.
Bests bestsOf(const nlohmann::ordered_json& data, int difficulty);
// Writes one difficulty's entries into the record.
void store(nlohmann::ordered_json& data, int difficulty, const Bests& bests);

}  // namespace quorrin::records
