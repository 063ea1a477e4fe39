#include "persistence/checked_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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

// Keeps what `file` held under the first free name <file>.corrupt-<n>, so that
// no earlier backup is ever replaced. With its bytes in hand they are copied
// and the original stays where it is; a file that could not be read (a folder
// or a pipe in its place) may be moved aside instead, when `mayMove`.
Backup keepBackup(const fs::path& file, const std::optional<std::string>& bytes, bool mayMove) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) continue;
        if (bytes) {
            auto copy = file_io::writeNew(candidate, *bytes);
            if (copy.existed) continue;
            if (!copy.error) return {candidate, {}};
            if (!mayMove) return {std::nullopt, *copy.error};
        }
        if (!mayMove) return {std::nullopt, "there is nothing to copy"};
        fs::rename(file, candidate, ec);
        if (!ec) return {candidate, {}};
        return {std::nullopt, ec.message()};
    }
    return {std::nullopt, "every backup name is taken"};
}

std::string userName(uid_t uid) {
    if (const passwd* pw = ::getpwuid(uid)) return pw->pw_name;
    return "user " + std::to_string(uid);
}

// The owner and mode of `file`, and how to give it back to the player.
std::string mendingOf(const fs::path& file) {
    const std::string me = userName(::geteuid());
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        return "check that " + me + " may open it and the folders above it";
    }
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    // Built up in place: GCC 12's -O3 sees a false overlap in "'" + string.
    std::string quoted = "'";
    quoted += file.string();
    quoted += "'";
    // Only root can give a file back to its player.
    const std::string giveBack =
        st.st_uid == ::geteuid() ? "" : "sudo chown " + me + " " + quoted + " && ";
    return "it belongs to " + userName(st.st_uid) + " with mode " + mode +
           "; to mend it, run: " + giveBack + "chmod u+rw " + quoted;
}

}  // namespace

CheckedFile::CheckedFile(fs::path folder, std::string fileName, Shape shape)
    : folder_(std::move(folder)), fileName_(std::move(fileName)), shape_(std::move(shape)) {}

CheckedFile::~CheckedFile() {
    if (before_) before_->after_ = after_;
    if (after_) after_->before_ = before_;
}

void CheckedFile::writeBefore(CheckedFile& later) {
    if (&later == this || after_ == &later) return;
    // Taken out of any chain of its own, then put right after this file.
    if (later.before_) later.before_->after_ = later.after_;
    if (later.after_) later.after_->before_ = later.before_;
    later.before_ = this;
    later.after_ = after_;
    if (after_) after_->before_ = &later;
    after_ = &later;
}

fs::path CheckedFile::filePath() const {
    return folder_.empty() ? fs::path() : folder_ / fileName_;
}

ordered_json CheckedFile::load() {
    try {
        if (folder_.empty()) return shape_.defaults();
        // A killed write leaves its temporary file; nothing ever reads it.
        file_io::removeLeftovers(filePath());
        std::error_code ec;
        // Following a link: one to a file not yet made is a first run too.
        if (fs::status(filePath(), ec).type() == fs::file_type::not_found) {
            // First run: the defaults go to disk, and are read back below so
            // that the record in memory is what the file holds.
            save(shape_.defaults());
            if (fs::status(filePath(), ec).type() == fs::file_type::not_found) {
                return shape_.defaults();
            }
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
    if (read.forbidden) return keepOut(read.error);
    if (!read.contents) return startFresh(read.error, std::nullopt);
    ordered_json stored = ordered_json::parse(*read.contents, nullptr, false);
    if (stored.is_discarded()) return startFresh("it is not valid JSON", read.contents);
    if (!stored.is_object()) return startFresh("it does not hold a record", read.contents);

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
    // The original stays in place until the mended record is safely written
    // beside a copy of it: a full disk must not cost the player their record.
    auto backup = keepBackup(file, read.contents, false);
    if (!backup.path) {
        owedBackup_ = std::move(read.contents);
        say(message + "; the original could not be kept (" + backup.error +
            "), so the file is left as it was and play goes on with the mended record");
        return std::move(checked.record);
    }
    if (auto error = write(checked.record)) {
        saveFailing_ = true;
        owed_ = checked.record;
        say(message + "; the original is kept as " + backup.path->string() +
            ", but the mended record could not be written (" + *error +
            "), so the file is left as it was and play goes on with the mended record");
        return std::move(checked.record);
    }
    say(message + "; the original is kept as " + backup.path->string());
    return std::move(checked.record);
}

ordered_json CheckedFile::startFresh(const std::string& why,
                                     const std::optional<std::string>& bytes) {
    const fs::path file = filePath();
    // Nothing in the file is usable, so once it is kept elsewhere (moved, if
    // it cannot be copied) the defaults may take its place.
    auto backup = keepBackup(file, bytes, true);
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

ordered_json CheckedFile::keepOut(const std::string& why) {
    const fs::path file = filePath();
    say(shape_.what + " " + file.string() + " may not be read (" + why +
        "), so it is left as it is and this run's " + "changes to it will not be saved; " +
        mendingOf(file));
    folder_.clear();
    return shape_.defaults();
}

std::optional<std::string> CheckedFile::write(const ordered_json& record) {
    try {
        std::error_code ec;
        fs::create_directories(folder_, ec);  // a failure shows in the write below
        if (owedBackup_) {
            // The file still holds an original that was never kept elsewhere.
            auto backup = keepBackup(filePath(), owedBackup_, false);
            if (!backup.path) return "the original could not be kept: " + backup.error;
            owedBackup_.reset();
            say("the original of " + shape_.what + " is now kept as " + backup.path->string());
        }
        std::string text = record.dump(2, ' ', false, ordered_json::error_handler_t::replace);
        text += '\n';
        return file_io::writeAtomically(filePath(), text);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

void CheckedFile::save(const ordered_json& record) {
    if (folder_.empty()) return;
    owed_ = record;
    writeOwed();
}

void CheckedFile::writeOwed() {
    CheckedFile* first = this;
    while (first->before_) first = first->before_;
    for (CheckedFile* f = first; f; f = f->after_) {
        if (f->writeOwnOwed()) continue;
        // What the later files hold may count on what this one could not
        // write: they wait for it, so the disk never holds one without the other.
        for (CheckedFile* later = f->after_; later; later = later->after_) {
            if (!later->owed_ || later->saveFailing_ || later->folder_.empty()) continue;
            later->saveFailing_ = true;
            say("could not save to " + later->filePath().string() + " (it waits until " +
                f->filePath().string() + " can be saved); playing on with the record in memory");
        }
        return;
    }
}

bool CheckedFile::writeOwnOwed() {
    if (!owed_ || folder_.empty()) return true;
    std::optional<std::string> error = write(*owed_);
    if (error) {
        if (!saveFailing_) {
            say("could not save to " + filePath().string() + " (" + *error +
                "); playing on with the record in memory");
        }
        saveFailing_ = true;
        return false;
    }
    owed_.reset();
    if (saveFailing_) {
        saveFailing_ = false;
        say("saved to " + filePath().string() + " again");
    }
    return true;
}

}  // namespace quorrin
