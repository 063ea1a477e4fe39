// Fuzz target: the checks of the save record and of the records, on any JSON
// object. What a check gives back has exactly its keys, each usable, so that
// checking it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "persistence/record.h"
#include "persistence/records.h"

namespace {

using nlohmann::ordered_json;

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "record fuzz: %s\n", what);
    std::abort();
}

void checkTwice(quorrin::record::Checked (*check)(const ordered_json&), const ordered_json& stored,
                const ordered_json& defaults) {
    const auto once = check(stored);
    require(once.record.size() == defaults.size(), "a check gave back the wrong keys");
    auto key = defaults.begin();
    for (auto it = once.record.begin(); it != once.record.end(); ++it, ++key) {
        require(it.key() == key.key(), "a check gave back its keys out of order");
    }
    const auto twice = check(once.record);
    require(twice.repaired.empty() && twice.dropped.empty() && twice.record == once.record,
            "a checked record did not pass its own check");
    if (once.repaired.empty() && once.dropped.empty()) {
        // Only the order of the keys may differ.
        require(nlohmann::json::parse(once.record.dump()) == nlohmann::json::parse(stored.dump()),
                "a record that needed nothing was changed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ordered_json stored = ordered_json::parse(data, data + size, nullptr, false);
    if (stored.is_discarded() || !stored.is_object()) return 0;
    checkTwice(quorrin::record::check, stored, quorrin::record::defaults());
    checkTwice(quorrin::records::check, stored, quorrin::records::defaults());
    // A record that passed the check reads back through the typed reads.
    (void)quorrin::records::bestsOf(quorrin::records::check(stored).record, 1);
    return 0;
}
