#include "persistence/records.h"

#include <algorithm>
#include <string>

namespace quorrin::records {

namespace {

using nlohmann::ordered_json;

struct Entry {
    const char* name;
    bool optional;       // null until the first win
    std::int64_t least;  // the range of values a won game can give
    std::int64_t most;
};

std::int64_t pairsOf(int difficulty) {
    switch (difficulty) {
        case 1:
            return 26;
        case 2:
            return 20;
        default:
            return 14;
    }
}

std::array<Entry, 4> entriesOf(int difficulty) {
    // A won game takes at least one turn per pair, so fewer moves than pairs
    // cannot be a record of that difficulty.
    return {{{"gamesWon", false, 0, kMostKept},
             {"bestTime", true, fastestSeconds(difficulty), kMostKept},
             {"fewestMoves", true, pairsOf(difficulty), kMostKept},
             {"bestAward", true, 0, largestAward(difficulty)}}};
}

ordered_json defaultEntry(const Entry& e) {
    return e.optional ? ordered_json() : ordered_json(0);
}

ordered_json optionalValue(const std::optional<std::int64_t>& v) {
    return v ? ordered_json(*v) : ordered_json();
}

std::optional<std::int64_t> optionalOf(const ordered_json& v) {
    return v.is_null() ? std::nullopt : record::wholeNumber(v);
}

// The smaller (or larger) of a best and a new figure, and whether the new one won.
std::pair<std::int64_t, bool> better(const std::optional<std::int64_t>& best, std::int64_t now,
                                     bool lowerIsBetter) {
    const std::int64_t kept = std::clamp<std::int64_t>(now, 0, kMostKept);
    if (!best) return {kept, true};
    const bool beats = lowerIsBetter ? kept < *best : kept > *best;
    return {beats ? kept : *best, beats};
}

}  // namespace

std::int64_t fastestSeconds(int difficulty) {
    // A match is taken half a second after its second card, a wait the pause
    // stops like the counter; the pair's leaving goes on while the game is
    // paused (the window left), so it may cost no seconds. So half a second a
    // pair at the least, and a second less for where the counter's beat fell.
    return pairsOf(difficulty) / 2 - 1;
}

std::int64_t largestAward(int difficulty) {
    // Every match at its most (3 points for the time, and 5 Hard, 3 Medium,
    // 1 Easy), the difficulty's award (75, 50, 25), the time award of a game
    // won at once (600, 600, 250) and the whole starting bonus (999, 600, 300).
    switch (difficulty) {
        case 1:
            return 26 * (3 + 5) + 75 + 600 + 999;
        case 2:
            return 20 * (3 + 3) + 50 + 600 + 600;
        default:
            return 14 * (3 + 1) + 25 + 250 + 300;
    }
}

const char* keyFor(int difficulty) {
    switch (difficulty) {
        case 1:
            return "hard";
        case 2:
            return "medium";
        case 3:
            return "easy";
        default:
            return nullptr;
    }
}

Outcome addWin(const Bests& before, const WonGame& game) {
    Outcome out{before, {}};
    out.broken.firstWin = before.gamesWon == 0;
    out.bests.gamesWon = std::min(before.gamesWon + 1, kMostKept);
    auto [time, fasterTime] = better(before.bestTime, game.seconds, true);
    auto [moves, fewerMoves] = better(before.fewestMoves, game.moves, true);
    auto [award, higherAward] = better(before.bestAward, game.award, false);
    out.bests.bestTime = time;
    out.bests.fewestMoves = moves;
    out.bests.bestAward = award;
    out.broken.bestTime = fasterTime;
    out.broken.fewestMoves = fewerMoves;
    out.broken.bestAward = higherAward;
    return out;
}

ordered_json defaults() {
    ordered_json data = ordered_json::object();
    for (int d : kDifficulties) {
        ordered_json one = ordered_json::object();
        for (const Entry& e : entriesOf(d)) one[e.name] = defaultEntry(e);
        data[keyFor(d)] = std::move(one);
    }
    return data;
}

record::Checked check(const ordered_json& stored) {
    record::Checked out{ordered_json::object(), {}, {}};
    for (int d : kDifficulties) {
        const std::string key = keyFor(d);
        auto found = stored.find(key);
        const bool usableSet = found != stored.end() && found->is_object();
        ordered_json one = ordered_json::object();
        for (const Entry& e : entriesOf(d)) {
            const std::string name = key + "." + e.name;
            ordered_json value = defaultEntry(e);
            if (!usableSet) {
                out.repaired.push_back(name);
            } else if (auto it = found->find(e.name); it == found->end()) {
                out.repaired.push_back(name);
            } else if (e.optional && it->is_null()) {
                // nothing won yet: the default
            } else if (auto v = record::wholeNumber(*it); v && *v >= e.least && *v <= e.most) {
                value = *v;
            } else {
                out.repaired.push_back(name);
            }
            one[e.name] = std::move(value);
        }
        // Bests come only with a won game. A count of none drops them; a
        // count that was unusable says nothing either way, so its bests are
        // kept and the count mended to the one win they show at the least
        // (left at none, the next check would drop them).
        const bool countKept =
            usableSet && found->contains("gamesWon") && one["gamesWon"] == (*found)["gamesWon"];
        bool hasBest = false;
        for (const Entry& e : entriesOf(d))
            hasBest = hasBest || (e.optional && !one[e.name].is_null());
        if (hasBest && one["gamesWon"] == 0) {
            if (countKept) {
                for (const Entry& e : entriesOf(d)) {
                    if (!e.optional || one[e.name].is_null()) continue;
                    one[e.name] = nullptr;
                    out.repaired.push_back(key + "." + e.name);
                }
            } else {
                one["gamesWon"] = 1;
            }
        }
        if (usableSet) {
            for (const auto& item : found->items()) {
                const auto entries = entriesOf(d);
                const bool known = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
                    return item.key() == e.name;
                });
                if (!known) out.dropped.push_back(key + "." + item.key());
            }
        }
        out.record[key] = std::move(one);
    }
    for (const auto& item : stored.items()) {
        const bool known = std::any_of(kDifficulties.begin(), kDifficulties.end(),
                                       [&](int d) { return item.key() == keyFor(d); });
        if (!known) out.dropped.push_back(item.key());
    }
    return out;
}

Bests bestsOf(const ordered_json& data, int difficulty) {
    const char* key = keyFor(difficulty);
    if (!key) return {};
    auto found = data.find(key);
    if (found == data.end() || !found->is_object()) return {};
    const ordered_json& one = *found;
    Bests b;
    b.gamesWon = record::wholeNumber(one.value("gamesWon", ordered_json(0))).value_or(0);
    b.bestTime = optionalOf(one.value("bestTime", ordered_json()));
    b.fewestMoves = optionalOf(one.value("fewestMoves", ordered_json()));
    b.bestAward = optionalOf(one.value("bestAward", ordered_json()));
    return b;
}

void store(ordered_json& data, int difficulty, const Bests& bests) {
    const char* key = keyFor(difficulty);
    if (!key) return;
    ordered_json& one = data[key];
    one = ordered_json::object();
    one["gamesWon"] = bests.gamesWon;
    one["bestTime"] = optionalValue(bests.bestTime);
    one["fewestMoves"] = optionalValue(bests.fewestMoves);
    one["bestAward"] = optionalValue(bests.bestAward);
}

}  // namespace quorrin::records
