/*
 * Joins the save record's rules to a CheckedFile and keeps the loaded record in g_data. Loading
 * replaces g_data whole and saving writes it whole, so a reload discards changes not yet saved.
 * The getters test an entry's kind at each read, because other code writes into g_data directly.
 */
#include "persistence/save_file.h"

#include <iostream>
#include <utility>

#include "engine/platform/language.h"
#include "persistence/record.h"

namespace quorrin {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

CheckedFile::Shape saveShape() {
    // TRANSLATORS: how error lines name the save file, and what play goes on
    // with when it is unusable ("playing on with the default settings").
    return {qe::N_("the save"), qe::N_("the default settings"), record::defaults, record::check};
}

}  // namespace

// `dataFolder` is copied into file_, not moved, because the body still asks whether it is empty.
SaveFile::SaveFile(fs::path dataFolder) : file_(dataFolder, SAVE_FILE, saveShape()) {
    if (dataFolder.empty()) {
        std::cerr << "quorrin: "
                  << qe::tr(
                         "there is no data folder; the settings, score and gallery last for "
                         "this run only")
                  << std::endl;
    }
    load_data();
}

ordered_json SaveFile::defaults() {
    return record::defaults();
}

fs::path SaveFile::filePath() const {
    return file_.filePath();
}

void SaveFile::load_data() {
    g_data = file_.load();
}

void SaveFile::save_data() {
    file_.save(g_data);
}

std::int64_t SaveFile::getInt(const char* key) const {
    auto it = g_data.find(key);
    if (it != g_data.end()) {
        if (auto v = record::wholeNumber(*it)) return *v;
    }
    // A "difficulty" holding text reads as 2, its default; an unknown key has a null default and
    // reads as 0. Ranges are not tested here.
    return record::wholeNumber(record::defaultFor(key)).value_or(0);
}

bool SaveFile::getBool(const char* key) const {
    auto it = g_data.find(key);
    if (it != g_data.end() && it->is_boolean()) return it->get<bool>();
    auto fallback = record::defaultFor(key);
    return fallback.is_boolean() && fallback.get<bool>();
}

bool SaveFile::getFlag(const char* key, std::size_t index) const {
    auto it = g_data.find(key);
    // Needs no look at the defaults, since each flag's default is false.
    if (it == g_data.end() || !it->is_array() || index >= it->size()) return false;
    const auto& flag = (*it)[index];
    return flag.is_boolean() && flag.get<bool>();
}

}  // namespace quorrin
