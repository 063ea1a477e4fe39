/*
 * One table of key rules drives both the defaults and the checking, so a key's place in the file,
 * its default and its allowed values change together. A check builds a new record instead of
 * editing the stored one: it walks the table, takes each value that passes its rule and the
 * default otherwise, then looks through the stored keys for ones the table lacks.
 */
#include "persistence/record.h"

#include <limits>

namespace quorrin::record {

namespace {

using nlohmann::ordered_json;

enum class Kind { Whole, Boolean, Flags };

struct KeyRule {
    const char* name;
    Kind kind;
    std::int64_t fallback;            // Whole: the default; Boolean: 1 for true
    std::size_t length;               // Flags: how many
    bool (*allowed)(std::int64_t v);  // Whole: the values the game can use
};

// Fills the slot for Boolean and Flags rules; usable() calls `allowed` for Whole ones alone.
constexpr bool anyValue(std::int64_t) {
    return true;
}

// The order here is the order of the keys in the record, because ordered_json keeps the order of
// insertion.
constexpr KeyRule kKeys[] = {
    {"bankScore", Kind::Whole, 0, 0, [](std::int64_t v) { return v >= 0 && v <= 99999; }},
    {"layout", Kind::Whole, 1, 0, [](std::int64_t v) { return v >= 1 && v <= 4; }},
    // There is no card back 5.
    {"cardBackChoice", Kind::Whole, 3, 0,
     [](std::int64_t v) { return (v >= 1 && v <= 4) || v == 6; }},
    {"cardFaceChoice", Kind::Whole, 2, 0, [](std::int64_t v) { return v >= 1 && v <= 4; }},
    {"soundEnabled", Kind::Boolean, 1, 0, anyValue},
    {"musicEnabled", Kind::Boolean, 1, 0, anyValue},
    {"animationsEnabled", Kind::Boolean, 1, 0, anyValue},
    {"animationsWasEnabled", Kind::Boolean, 1, 0, anyValue},
    {"difficulty", Kind::Whole, 2, 0, [](std::int64_t v) { return v >= 1 && v <= 3; }},
    {"g1", Kind::Flags, 0, 9, anyValue},
    {"g2", Kind::Flags, 0, 9, anyValue},
    {"g3", Kind::Flags, 0, 9, anyValue},
    {"g4", Kind::Flags, 0, 7, anyValue},
};

ordered_json defaultOf(const KeyRule& rule) {
    switch (rule.kind) {
        case Kind::Whole:
            return rule.fallback;
        case Kind::Boolean:
            return rule.fallback != 0;
        case Kind::Flags:
            break;
    }
    ordered_json flags = ordered_json::array();
    for (std::size_t i = 0; i < rule.length; ++i) flags.push_back(false);
    return flags;
}

// The stored value in the form the record keeps it, or null when unusable.
ordered_json usable(const KeyRule& rule, const ordered_json& value) {
    switch (rule.kind) {
        case Kind::Whole: {
            auto v = wholeNumber(value);
            if (v && rule.allowed(*v)) return *v;
            return nullptr;
        }
        case Kind::Boolean:
            return value.is_boolean() ? value : nullptr;
        case Kind::Flags:
            break;
    }
    // A list is taken whole or not at all: eight flags under "g1", which has nine, or one entry
    // that is no boolean, lose the list and bring back nine false ones.
    if (!value.is_array() || value.size() != rule.length) return nullptr;
    for (const auto& flag : value) {
        if (!flag.is_boolean()) return nullptr;
    }
    return value;
}

const KeyRule* ruleFor(const std::string& key) {
    for (const auto& rule : kKeys) {
        if (key == rule.name) return &rule;
    }
    return nullptr;
}

}  // namespace

ordered_json defaults() {
    ordered_json record = ordered_json::object();
    for (const auto& rule : kKeys) record[rule.name] = defaultOf(rule);
    return record;
}

ordered_json defaultFor(const std::string& key) {
    const KeyRule* rule = ruleFor(key);
    return rule ? defaultOf(*rule) : ordered_json();
}

Checked check(const ordered_json& stored) {
    Checked out{ordered_json::object(), {}, {}};
    for (const auto& rule : kKeys) {
        auto it = stored.find(rule.name);
        ordered_json value = it != stored.end() ? usable(rule, *it) : ordered_json();
        // Null covers a missing key, a stored null and a refused value alike, so no rule may count
        // null as usable. A "layout" of 7 fails its range, becomes 1 and is listed as repaired.
        if (value.is_null()) {
            value = defaultOf(rule);
            out.repaired.emplace_back(rule.name);
        }
        out.record[rule.name] = std::move(value);
    }
    for (const auto& item : stored.items()) {
        if (!ruleFor(item.key())) out.dropped.push_back(item.key());
    }
    return out;
}

std::optional<std::int64_t> wholeNumber(const ordered_json& value) {
    // Unsigned comes first because is_number_integer() is true for unsigned values too, and
    // reading one above the signed maximum as signed would turn it negative.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

}  // namespace quorrin::record
