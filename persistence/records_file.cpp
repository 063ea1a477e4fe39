#include "persistence/records_file.h"

#include <utility>

#include "engine/platform/language.h"

namespace quorrin {

RecordsFile::RecordsFile(std::filesystem::path dataFolder)
    : file_(std::move(dataFolder), RECORDS_FILE,
            // TRANSLATORS: how error lines name the records file, and what play
            // goes on with when it is unusable ("playing on with no records").
            {qe::N_("the records"), qe::N_("no records"), records::defaults, records::check}) {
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
