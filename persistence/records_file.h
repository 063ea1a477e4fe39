#pragma once
// The records file, kept beside the save and written the same way: one file,
// replaced whole and atomically after each change, checked entry by entry when
// it is read, a damaged one kept aside. The save record knows nothing of it.

#include <filesystem>
#include <nlohmann/json.hpp>

#include "persistence/checked_file.h"
#include "persistence/records.h"
#include "persistence/save_file.h"

namespace quorrin {

class RecordsFile {
public:
    static constexpr const char* RECORDS_FILE = "quorrin_v1.records";

    // Loads the records from `dataFolder`, creating the file on the first run;
    // an empty path keeps them in memory for this run only.
    explicit RecordsFile(std::filesystem::path dataFolder);
    RecordsFile(const RecordsFile&) = delete;
    RecordsFile& operator=(const RecordsFile&) = delete;

    static nlohmann::ordered_json defaults() { return records::defaults(); }

    void load();
    void save();

    records::Bests bestsOf(int difficulty) const { return records::bestsOf(data, difficulty); }
    // Counts a won game of `difficulty` and saves; says which records it broke.
    // Nothing is kept for a code that is no difficulty.
    records::Broken addWin(int difficulty, const records::WonGame& game);
    // Back to nothing won on any difficulty, saved.
    void clear();

    std::filesystem::path filePath() const { return file_.filePath(); }

    // The bank in the save holds the awards of the wins counted here, so the
    // records reach the disk first, whichever of the two is saved, and a write
    // of either one that failed is made again with the next of both.
    void keepAheadOf(SaveFile& save) { file_.writeBefore(save.file()); }

    nlohmann::ordered_json data;

private:
    CheckedFile file_;
};

}  // namespace quorrin
