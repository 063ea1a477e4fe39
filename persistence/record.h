#pragma once
// The shape of the save record: its thirteen keys in order, their defaults and
// the values each may hold. Checking a stored record gives back a sound one.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quorrin::record {

// The thirteen keys with their defaults, in the order a new file lists them.
nlohmann::ordered_json defaults();

// The default of one key; null for a key the record does not have.
nlohmann::ordered_json defaultFor(const std::string& key);

struct Checked {
    nlohmann::ordered_json record;      // exactly the thirteen keys, in order
    std::vector<std::string> repaired;  // keys missing or unusable, now at their default
    std::vector<std::string> dropped;   // keys the record does not have, left out
};

// Takes every usable stored value and the default for the rest. `stored` must
// be an object.
Checked check(const nlohmann::ordered_json& stored);

// A whole number that fits in 64 signed bits; empty for anything else
// (booleans, fractions, text, numbers too large).
std::optional<std::int64_t> wholeNumber(const nlohmann::ordered_json& value);

}  // namespace quorrin::record
