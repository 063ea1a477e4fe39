#include "persistence/checked_file.h"

#include <exception>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "persistence/file_io.h"

namespace quorrin {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// A record is a few hundred bytes; anything far larger is not one of ours.
constexpr std::size_t kMaxRecordBytes = 1 << 20;

void say(const std::string& message) {
    std::cerr << "quorrin: " << message << std::endl;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

struct Backup {
    std::optional<fs::path> path;
    std::string error;
};

// Keeps a copy of `file` under the first free name <file>.corrupt-<n>, so that
// no earlier backup is ever replaced. The original stays where it is.
Backup keepBackup(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) continue;
        if (fs::copy_file(file, candidate, fs::copy_options::none, ec)) return {candidate, {}};
        // Something that cannot be copied (a folder in the file's place) can
        // still be moved aside.
        std::error_code moved;
        fs::rename(file, candidate, moved);
        if (!moved) return {candidate, {}};
        return {std::nullopt, ec.message()};
    }
    return {std::nullopt, "every backup name is taken"};
}

}  // namespace

CheckedFile::CheckedFile(fs::path folder, std::string fileName, Shape shape)
    : folder_(std::move(folder)), fileName_(std::move(fileName)), shape_(std::move(shape)) {}

fs::path CheckedFile::filePath() const {
    return folder_.empty() ? fs::path() : folder_ / fileName_;
}

ordered_json CheckedFile::load() {
    try {
        if (folder_.empty()) return shape_.defaults();
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(filePath(), ec))) {
            // First run: the defaults go to disk, and are read back below so
            // that the record in memory is what the file holds.
            save(shape_.defaults());
            if (!fs::exists(fs::symlink_status(filePath(), ec))) return shape_.defaults();
        }
        return loadFromFile();
    } catch (const std::exception& e) {
        say("could not load " + shape_.what + " (" + e.what() + "); playing on with " +
            shape_.freshStart);
        return shape_.defaults();
    }
}

ordered_json CheckedFile::loadFromFile() {
    const fs::path file = filePath();
    auto read = file_io::readWhole(file, kMaxRecordBytes);
    if (!read.contents) return startFresh(read.error);
    ordered_json stored = ordered_json::parse(*read.contents, nullptr, false);
    if (stored.is_discarded()) return startFresh("it is not valid JSON");
    if (!stored.is_object()) return startFresh("it does not hold a record");

    auto checked = shape_.check(stored);
    if (checked.repaired.empty() && checked.dropped.empty()) return std::move(checked.record);

    std::string message = shape_.what + " " + file.string() + " had";
    if (!checked.repaired.empty()) {
        message += " missing or unusable entries (" + joined(checked.repaired) +
                   "), now at their defaults";
    }
    if (!checked.dropped.empty()) {
        message += std::string(checked.repaired.empty() ? "" : ", and") + " unknown entries (" +
                   joined(checked.dropped) + "), left out";
    }
    auto backup = keepBackup(file);
    message += backup.path ? "; the original is kept as " + backup.path->string()
                           : "; the original could not be kept (" + backup.error + ")";
    say(message);
    // The usable entries all survive, so the sound record may replace the file.
    save(checked.record);
    return std::move(checked.record);
}

ordered_json CheckedFile::startFresh(const std::string& why) {
    const fs::path file = filePath();
    auto backup = keepBackup(file);
    if (backup.path) {
        say(shape_.what + " " + file.string() + " is unusable (" + why + "); it is kept as " +
            backup.path->string() + " and the game starts from " + shape_.freshStart);
        save(shape_.defaults());
        return shape_.defaults();
    }
    // Without a copy elsewhere, writing would destroy what may still be the
    // player's progress: leave the file alone and keep this run in memory.
    say(shape_.what + " " + file.string() + " is unusable (" + why +
        ") and could not be kept aside (" + backup.error +
        "); it is left untouched and this run's changes will not be saved");
    folder_.clear();
    return shape_.defaults();
}

void CheckedFile::save(const ordered_json& record) {
    if (folder_.empty()) return;
    std::optional<std::string> error;
    try {
        std::error_code ec;
        fs::create_directories(folder_, ec);  // a failure shows in the write below
        std::string text = record.dump(2, ' ', false, ordered_json::error_handler_t::replace);
        text += '\n';
        error = file_io::writeAtomically(filePath(), text);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error) {
        if (!saveFailing_) {
            say("could not save to " + filePath().string() + " (" + *error +
                "); playing on with the record in memory");
        }
        saveFailing_ = true;
    } else if (saveFailing_) {
        saveFailing_ = false;
        say("saved to " + filePath().string() + " again");
    }
}

}  // namespace quorrin
