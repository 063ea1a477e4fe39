#pragma once
// The records in words, as the win screen and the records screen show them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/records.h"

namespace quorrin {

// "Hard", "Medium", "Easy", in English (the names of the nodes; qe::tr gives
// the player's word); empty for any other code.
std::string difficultyName(int difficulty);

// A time in seconds, "125 s", as the board's clock counts it (and as How to
// play gives its bands); a dash when there is no figure yet.
std::string secondsText(const std::optional<std::int64_t>& seconds);
// The figure as the player's locale writes it; a dash when there is none yet.
std::string figure(const std::optional<std::int64_t>& value);

// The lines under the win screen's tally: one for each record the game broke
// (a first win is one line of its own), or else one with the current bests.
// Nothing for a game that is no difficulty's.
std::vector<std::string> recordLines(int difficulty, const records::Broken& broken,
                                     const records::Bests& bests);

}  // namespace quorrin
