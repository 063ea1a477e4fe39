#include "shell/record_lines.h"

namespace quorrin {

namespace {
constexpr const char* kNone = "\u2013";  // an en dash
}  // namespace

std::string difficultyName(int difficulty) {
    switch (difficulty) {
        case 1:
            return "Hard";
        case 2:
            return "Medium";
        case 3:
            return "Easy";
        default:
            return {};
    }
}

std::string secondsText(const std::optional<std::int64_t>& seconds) {
    if (!seconds) return kNone;
    return std::to_string(*seconds < 0 ? 0 : *seconds) + " s";
}

std::string figure(const std::optional<std::int64_t>& value) {
    return value ? std::to_string(*value) : kNone;
}

std::vector<std::string> recordLines(int difficulty, const records::Broken& broken,
                                     const records::Bests& bests) {
    const std::string name = difficultyName(difficulty);
    if (name.empty()) return {};
    if (broken.firstWin) return {"First win on " + name + "!"};
    std::vector<std::string> lines;
    if (broken.bestTime) lines.push_back("New best time!");
    if (broken.fewestMoves) lines.push_back("New fewest moves!");
    if (broken.bestAward) lines.push_back("New best award!");
    if (!lines.empty()) return lines;
    return {"Best on " + name + ":  " + secondsText(bests.bestTime) + "  \u00b7  " +
            figure(bests.fewestMoves) + " moves  \u00b7  award " + figure(bests.bestAward)};
}

}  // namespace quorrin
