#include "shell/record_lines.h"

#include "engine/platform/language.h"

namespace quorrin {

namespace {
constexpr const char* kNone = "\u2013";  // an en dash
}  // namespace

std::string difficultyName(int difficulty) {
    switch (difficulty) {
        case 1:
            return qe::N_("Hard");
        case 2:
            return qe::N_("Medium");
        case 3:
            return qe::N_("Easy");
        default:
            return {};
    }
}

std::string secondsText(const std::optional<std::int64_t>& seconds) {
    if (!seconds) return kNone;
    // TRANSLATORS: a time in seconds, {1} the number.
    return qe::fill(qe::tr("{1} s"), {qe::localNumber(*seconds < 0 ? 0 : *seconds)});
}

std::string figure(const std::optional<std::int64_t>& value) {
    return value ? qe::localNumber(*value) : kNone;
}

std::vector<std::string> recordLines(int difficulty, const records::Broken& broken,
                                     const records::Bests& bests) {
    const std::string name = difficultyName(difficulty);
    if (name.empty()) return {};
    const std::string shown = qe::tr(name);
    // TRANSLATORS: {1} is the difficulty, "Hard", "Medium" or "Easy".
    if (broken.firstWin) return {qe::fill(qe::tr("First win on {1}!"), {shown})};
    std::vector<std::string> lines;
    if (broken.bestTime) lines.push_back(qe::tr("New best time!"));
    if (broken.fewestMoves) lines.push_back(qe::tr("New fewest moves!"));
    if (broken.bestAward) lines.push_back(qe::tr("New best award!"));
    if (!lines.empty()) return lines;
    // TRANSLATORS: {1} is the difficulty; {2} the best time ("125 s"), {3} the
    // fewest moves and {4} the best award, each a dash while there is none.
    return {qe::fill(
        qe::tr("Best on {1}:  {2}  \u00b7  {3} moves  \u00b7  award {4}"),
        {shown, secondsText(bests.bestTime), figure(bests.fewestMoves), figure(bests.bestAward)})};
}

}  // namespace quorrin
