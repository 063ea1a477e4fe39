#include "persistence/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <system_error>
#include <utility>

#include "engine/platform/language.h"

namespace quorrin::file_io {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp";

Fault& fault() {
    static Fault f;
    return f;
}

// 0, or the error number a failing disk gives `step` of `file` (then also in errno).
int injected(Step step, const fs::path& file) {
    if (!fault()) return 0;
    int err = fault()(step, file);
    if (err) errno = err;
    return err;
}

std::string describe(const std::string& what, int err) {
    return what + ": " + std::generic_category().message(err);
}

// Closes on every path out, so that no early return leaks the descriptor.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closing can report a late write error, so the writer asks for it.
    int close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// A new file, never one already there nor through a link planted in its place.
int createNew(const fs::path& path) {
    if (injected(Step::Create, path)) return -1;
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// A temporary file beside `file` of a name no other write uses: two writers
// never share one, and nothing planted under a name can be written through.
int createTemporary(const fs::path& file, fs::path& made) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = std::string(kTemporaryMark) + "-";
        for (int i = 0; i < 6; ++i) suffix += kLetters[pick(device)];
        made = file;
        made += suffix;
        int fd = createNew(made);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view data, const fs::path& file) {
    if (injected(Step::Write, file)) return false;
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes, flushes and closes `out`, which was opened as `file`; on failure
// removes `file` and says what went wrong.
std::optional<std::string> fill(Fd& out, const fs::path& file, std::string_view contents) {
    // `what` names the step, with {1} for the file.
    auto failed = [&](const char* what) {
        int err = errno;
        ::unlink(file.c_str());
        return describe(qe::fill(qe::tr(what), {file.string()}), err);
    };
    // TRANSLATORS: {1} is a file; why follows after ": ".
    if (!writeAll(out.get(), contents, file)) return failed(qe::N_("cannot write {1}"));
    if (injected(Step::Sync, file) || ::fsync(out.get()) != 0) {
        // TRANSLATORS: {1} is a file; why follows after ": ".
        return failed(qe::N_("cannot flush {1}"));
    }
    if (injected(Step::Close, file)) {
        out.close();
        // TRANSLATORS: {1} is a file; why follows after ": ".
        return failed(qe::N_("cannot close {1}"));
    }
    // TRANSLATORS: {1} is a file; why follows after ": ".
    if (out.close() != 0) return failed(qe::N_("cannot close {1}"));
    return std::nullopt;
}

// Gives the new file `fd` the mode and owner of the one it replaces. A file
// system that keeps neither still takes the save, so failures are let be.
void keepModeOf(const fs::path& file, int fd) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
        // Only root may give a file away: a run under sudo leaves the
        // player's file theirs.
        [[maybe_unused]] int ignored = ::fchown(fd, st.st_uid, st.st_gid);
    }
    ::fchmod(fd, st.st_mode & 07777);
}

// Makes the rename itself durable. Some file systems cannot sync a folder;
// the new file is in place either way, so a failure here is not a failed save.
void syncFolder(const fs::path& folder) {
    const fs::path at = folder.empty() ? fs::path(".") : folder;
    if (injected(Step::SyncFolder, at)) return;
    Fd dir(::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

// Removes the temporary files of `name` in `folder`, never following a link.
void removeLeftoversIn(const fs::path& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const int dfd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, name)) continue;
        // unlinkat removes a link itself; a folder needs AT_REMOVEDIR, and
        // goes only when empty.
        if (::unlinkat(dfd, entry->d_name, 0) != 0 && (errno == EISDIR || errno == EPERM))
            ::unlinkat(dfd, entry->d_name, AT_REMOVEDIR);
    }
    ::closedir(dir);
}

}  // namespace

bool isTemporaryOf(const std::string& name, const std::string& file) {
    if (name == file + std::string(kTemporaryMark)) return true;
    // "<file>.tmp-XXXXXX", or a backup's "<file>.corrupt-1.tmp-XXXXXX".
    const std::string end = std::string(kTemporaryMark) + "-XXXXXX";
    if (name.size() < file.size() + end.size() || name.compare(0, file.size(), file) != 0)
        return false;
    const std::size_t at = name.size() - end.size();
    if (at != file.size() && name[file.size()] != '.') return false;
    return name.compare(at, kTemporaryMark.size() + 1, end, 0, kTemporaryMark.size() + 1) == 0;
}

fs::path linkTarget(const fs::path& path) {
    // As deep as the system itself follows links (its ELOOP limit).
    constexpr int kMaxHops = 40;
    fs::path at = path;
    for (int hop = 0; hop <= kMaxHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        fs::path next = fs::read_symlink(at, ec);
        if (ec) return {};
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return {};
}

std::optional<std::string> writeAtomically(const fs::path& target, std::string_view contents) {
    const fs::path file = linkTarget(target);
    if (file.empty())
        return describe(qe::fill(qe::tr("cannot follow {1}"), {target.string()}), ELOOP);
    fs::path tmp;
    Fd out(createTemporary(file, tmp));
    if (out.get() < 0) {
        const int err = errno;
        return describe(qe::fill(qe::tr("cannot create a file beside {1}"), {file.string()}), err);
    }
    keepModeOf(file, out.get());
    if (auto error = fill(out, tmp, contents)) return error;
    if (injected(Step::Rename, file) || ::rename(tmp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return describe(qe::fill(qe::tr("cannot replace {1}"), {file.string()}), err);
    }
    syncFolder(file.parent_path());
    return std::nullopt;
}

NewFile writeNew(const fs::path& path, std::string_view contents) {
    // Made whole beside it, then linked in: a crash never leaves half a file
    // under the name, and a link never replaces what is there.
    fs::path tmp;
    Fd out(createTemporary(path, tmp));
    if (out.get() < 0) {
        const int err = errno;
        return {
            false,
            describe(qe::fill(qe::tr("cannot create a file beside {1}"), {path.string()}), err)};
    }
    if (auto error = fill(out, tmp, contents)) return {false, error};
    if (injected(Step::Rename, path) || ::link(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return {err == EEXIST,
                describe(qe::fill(qe::tr("cannot create {1}"), {path.string()}), err)};
    }
    ::unlink(tmp.c_str());
    syncFolder(path.parent_path());
    return {};
}

void removeLeftovers(const fs::path& target) {
    removeLeftoversIn(target.parent_path(), target.filename().string());
    const fs::path file = linkTarget(target);
    if (!file.empty() && file != target)
        removeLeftoversIn(file.parent_path(), file.filename().string());
}

ReadResult readWhole(const fs::path& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer forever.
    Fd in(injected(Step::Open, path) ? -1
                                     : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) {
        const int err = errno;
        ReadResult out{std::nullopt, describe(qe::tr("cannot open"), err)};
        out.forbidden = err == EACCES || err == EPERM;
        return out;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        const int err = errno;
        return {std::nullopt, describe(qe::tr("cannot inspect"), err)};
    }
    if (!S_ISREG(st.st_mode)) return {std::nullopt, qe::tr("not a regular file")};
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return {std::nullopt,
                qe::fill(qe::tr("larger than {1} bytes"), {std::to_string(maxBytes)})};
    }
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(in.get(), buf, sizeof buf);
        if (n < 0) {
            const int err = errno;
            if (err == EINTR) continue;
            return {std::nullopt, describe(qe::tr("cannot read"), err)};
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            return {std::nullopt,
                    qe::fill(qe::tr("larger than {1} bytes"), {std::to_string(maxBytes)})};
        }
    }
    return {std::move(text), {}};
}

void setFault(Fault f) {
    fault() = std::move(f);
}

void setWriteFault(WriteFault f) {
    if (!f) {
        setFault({});
        return;
    }
    setFault([f = std::move(f)](Step step, const fs::path& file) {
        return step == Step::Write ? f(file) : 0;
    });
}

}  // namespace quorrin::file_io
