#pragma once
// The save record and its file. One SaveFile lives for the whole run; every
// part that needs the record holds a reference to g_data and reads and writes
// its entries in place, then calls save_data right after a change.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "persistence/checked_file.h"

namespace quorrin {

class SaveFile {
public:
    static constexpr const char* SAVE_FILE = "quorrin_v1.save";

    // Loads the record from `dataFolder`, creating the file on the first run.
    // An empty path means there is nowhere to keep it: the record then lives
    // in memory for this run only.
    explicit SaveFile(std::filesystem::path dataFolder);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // The thirteen keys with their defaults, in the order a new file lists them.
    static nlohmann::ordered_json defaults();

    // Reads the file into g_data. Whatever the file holds, g_data ends up with
    // exactly the thirteen keys, each of a usable value; never throws.
    void load_data();
    // Writes the whole record, replacing the file in one step.
    void save_data();

    // Reads that never throw: the stored value, or the key's default when the
    // entry is missing or of the wrong kind (0 / false for a key the record
    // does not have).
    std::int64_t getInt(const char* key) const;
    bool getBool(const char* key) const;
    // One gallery unlock flag: false when out of range.
    bool getFlag(const char* key, std::size_t index) const;

    // Where the record is kept; empty when it lives in memory only.
    std::filesystem::path filePath() const;
    CheckedFile& file() { return file_; }

    nlohmann::ordered_json g_data;

private:
    CheckedFile file_;
};

}  // namespace quorrin
