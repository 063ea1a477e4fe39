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

#include "engine/platform/language.h"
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
        if (!mayMove) return {std::nullopt, qe::tr("there is nothing to copy")};
        fs::rename(file, candidate, ec);
        if (!ec) return {candidate, {}};
        return {std::nullopt, ec.message()};
    }
    return {std::nullopt, qe::tr("every backup name is taken")};
}

std::string userName(uid_t uid) {
    if (const passwd* pw = ::getpwuid(uid)) return pw->pw_name;
    // TRANSLATORS: {1} is a user's number, for a user without a name.
    return qe::fill(qe::tr("user {1}"), {std::to_string(uid)});
}

// The owner and mode of `file`, and how to give it back to the player.
std::string mendingOf(const fs::path& file) {
    const std::string me = userName(::geteuid());
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // TRANSLATORS: {1} is the player's user name.
        return qe::fill(qe::tr("check that {1} may open it and the folders above it"), {me});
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
    // TRANSLATORS: {1} is the file's owner, {2} its mode (0644), {3} a shell
    // command to run as it stands.
    return qe::fill(qe::tr("it belongs to {1} with mode {2}; to mend it, run: {3}"),
                    {userName(st.st_uid), mode, giveBack + "chmod u+rw " + quoted});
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
        // TRANSLATORS: {1} names the file ("the save"), {2} says why, {3} is
        // what play goes on with ("the default settings").
        say(qe::fill(qe::tr("could not load {1} ({2}); playing on with {3}"),
                     {qe::tr(shape_.what), e.what(), qe::tr(shape_.freshStart)}));
        return shape_.defaults();
    }
}

ordered_json CheckedFile::loadFromFile() {
    const fs::path file = filePath();
    auto read = file_io::readWhole(file, kMaxRecordBytes);
    if (read.forbidden) return keepOut(read.error);
    if (!read.contents) return startFresh(read.error, std::nullopt);
    ordered_json stored = ordered_json::parse(*read.contents, nullptr, false);
    if (stored.is_discarded()) return startFresh(qe::tr("it is not valid JSON"), read.contents);
    if (!stored.is_object()) {
        return startFresh(qe::tr("it does not hold a record"), read.contents);
    }

    auto checked = shape_.check(stored);
    if (checked.repaired.empty() && checked.dropped.empty()) return std::move(checked.record);

    const std::string what = qe::tr(shape_.what);
    std::string message;
    if (checked.dropped.empty()) {
        // TRANSLATORS: {1} names the file ("the save"), {2} is its path, {3}
        // the entries' names. What became of the original follows after "; ".
        message = qe::fill(qe::tr("{1} {2} had missing or unusable entries ({3}), now at their "
                                  "defaults"),
                           {what, file.string(), joined(checked.repaired)});
    } else if (checked.repaired.empty()) {
        // TRANSLATORS: {1} names the file ("the save"), {2} is its path, {3}
        // the entries' names. What became of the original follows after "; ".
        message = qe::fill(qe::tr("{1} {2} had unknown entries ({3}), left out"),
                           {what, file.string(), joined(checked.dropped)});
    } else {
        // TRANSLATORS: {1} names the file ("the save"), {2} is its path, {3}
        // and {4} the entries' names. What became of the original follows after "; ".
        message =
            qe::fill(qe::tr("{1} {2} had missing or unusable entries ({3}), now at their "
                            "defaults, and unknown entries ({4}), left out"),
                     {what, file.string(), joined(checked.repaired), joined(checked.dropped)});
    }
    // The original stays in place until the mended record is safely written
    // beside a copy of it: a full disk must not cost the player their record.
    auto backup = keepBackup(file, read.contents, false);
    if (!backup.path) {
        owedBackup_ = std::move(read.contents);
        // TRANSLATORS: follows a line on a mended file after "; "; {1} says why.
        say(message + "; " +
            qe::fill(qe::tr("the original could not be kept ({1}), so the file is left as it "
                            "was and play goes on with the mended record"),
                     {backup.error}));
        return std::move(checked.record);
    }
    if (auto error = write(checked.record)) {
        saveFailing_ = true;
        owed_ = checked.record;
        // TRANSLATORS: follows a line on a mended file after "; "; {1} is the
        // copy's path, {2} says why.
        say(message + "; " +
            qe::fill(qe::tr("the original is kept as {1}, but the mended record could not be "
                            "written ({2}), so the file is left as it was and play goes on "
                            "with the mended record"),
                     {backup.path->string(), *error}));
        return std::move(checked.record);
    }
    // TRANSLATORS: follows a line on a mended file after "; "; {1} is the copy's path.
    say(message + "; " + qe::fill(qe::tr("the original is kept as {1}"), {backup.path->string()}));
    return std::move(checked.record);
}

ordered_json CheckedFile::startFresh(const std::string& why,
                                     const std::optional<std::string>& bytes) {
    const fs::path file = filePath();
    // Nothing in the file is usable, so once it is kept elsewhere (moved, if
    // it cannot be copied) the defaults may take its place.
    auto backup = keepBackup(file, bytes, true);
    if (backup.path) {
        // TRANSLATORS: {1} names the file ("the save"), {2} is its path, {3}
        // says why, {4} is the copy's path, {5} what the game starts from
        // ("the default settings").
        say(qe::fill(qe::tr("{1} {2} is unusable ({3}); it is kept as {4} and the game starts "
                            "from {5}"),
                     {qe::tr(shape_.what), file.string(), why, backup.path->string(),
                      qe::tr(shape_.freshStart)}));
        save(shape_.defaults());
        return shape_.defaults();
    }
    // Without a copy elsewhere, writing would destroy what may still be the
    // player's progress: leave the file alone and keep this run in memory.
    // TRANSLATORS: {1} names the file ("the save"), {2} is its path, {3} says
    // why it is unusable, {4} why it could not be kept.
    say(qe::fill(qe::tr("{1} {2} is unusable ({3}) and could not be kept aside ({4}); it is left "
                        "untouched and this run's changes will not be saved"),
                 {qe::tr(shape_.what), file.string(), why, backup.error}));
    folder_.clear();
    return shape_.defaults();
}

ordered_json CheckedFile::keepOut(const std::string& why) {
    const fs::path file = filePath();
    // TRANSLATORS: {1} names the file ("the save"), {2} is its path, {3} says
    // why; how to mend it follows after "; ".
    say(qe::fill(qe::tr("{1} {2} may not be read ({3}), so it is left as it is and this run's "
                        "changes to it will not be saved"),
                 {qe::tr(shape_.what), file.string(), why}) +
        "; " + mendingOf(file));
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
            if (!backup.path) {
                // TRANSLATORS: {1} says why.
                return qe::fill(qe::tr("the original could not be kept: {1}"), {backup.error});
            }
            owedBackup_.reset();
            // TRANSLATORS: {1} names the file ("the save"), {2} is the copy's path.
            say(qe::fill(qe::tr("the original of {1} is now kept as {2}"),
                         {qe::tr(shape_.what), backup.path->string()}));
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
            // TRANSLATORS: {1} and {2} are files' paths.
            say(qe::fill(qe::tr("could not save to {1} (it waits until {2} can be saved); playing "
                                "on with the record in memory"),
                         {later->filePath().string(), f->filePath().string()}));
        }
        return;
    }
}

bool CheckedFile::writeOwnOwed() {
    if (!owed_ || folder_.empty()) return true;
    std::optional<std::string> error = write(*owed_);
    if (error) {
        if (!saveFailing_) {
            // TRANSLATORS: {1} is the file's path, {2} says why.
            say(qe::fill(
                qe::tr("could not save to {1} ({2}); playing on with the record in memory"),
                {filePath().string(), *error}));
        }
        saveFailing_ = true;
        return false;
    }
    owed_.reset();
    if (saveFailing_) {
        saveFailing_ = false;
        // TRANSLATORS: {1} is the file's path.
        say(qe::fill(qe::tr("saved to {1} again"), {filePath().string()}));
    }
    return true;
}

}  // namespace quorrin
