#include "persistence/records_file.h"

#include <utility>

namespace quorrin {

RecordsFile::RecordsFile(std::filesystem::path dataFolder)
    : file_(std::move(dataFolder), RECORDS_FILE,
            {"the records", "no records", records::defaults, records::check}) {
    load();
}

void RecordsFile::load() {
    data = file_.load();
}

void RecordsFile::save() {
    file_.save(data);
}

records::Broken RecordsFile::addWin(int difficulty, const records::WonGame& game) {
    if (!records::keyFor(difficulty)) return {};
    const records::Outcome outcome = records::addWin(bestsOf(difficulty), game);
    records::store(data, difficulty, outcome.bests);
    save();
    return outcome.broken;
}

void RecordsFile::clear() {
    data = defaults();
    save();
}

}  // namespace quorrin
