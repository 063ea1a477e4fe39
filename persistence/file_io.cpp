#include "persistence/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace quorrin::file_io {

namespace {

namespace fs = std::filesystem;

WriteFault& writeFault() {
    static WriteFault fault;
    return fault;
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

bool writeAll(int fd, std::string_view data, const fs::path& file) {
    if (writeFault()) {
        if (int err = writeFault()(file)) {
            errno = err;
            return false;
        }
    }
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
    auto failed = [&](const std::string& what) {
        int err = errno;
        ::unlink(file.c_str());
        return describe(what + " " + file.string(), err);
    };
    if (!writeAll(out.get(), contents, file)) return failed("cannot write");
    if (::fsync(out.get()) != 0) return failed("cannot flush");
    if (out.close() != 0) return failed("cannot close");
    return std::nullopt;
}

// Makes the rename itself durable. Some file systems cannot sync a folder;
// the new file is in place either way, so a failure here is not a failed save.
void syncFolder(const fs::path& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

fs::path temporaryFor(const fs::path& target) {
    fs::path tmp = target;
    tmp += ".tmp";
    return tmp;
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
    if (file.empty()) return describe("cannot follow " + target.string(), ELOOP);
    const fs::path tmp = temporaryFor(file);
    Fd out(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0) return describe("cannot create " + tmp.string(), errno);
    if (auto error = fill(out, tmp, contents)) return error;
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return describe("cannot replace " + file.string(), err);
    }
    syncFolder(file.parent_path());
    return std::nullopt;
}

NewFile writeNew(const fs::path& path, std::string_view contents) {
    Fd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        int err = errno;
        return {err == EEXIST, describe("cannot create " + path.string(), err)};
    }
    if (auto error = fill(out, path, contents)) return {false, error};
    syncFolder(path.parent_path());
    return {};
}

void removeLeftover(const fs::path& target) {
    const fs::path file = linkTarget(target);
    if (file.empty()) return;
    const fs::path tmp = temporaryFor(file);
    std::error_code ec;
    // Only a file: a folder of that name is no leftover of ours.
    if (fs::is_regular_file(fs::symlink_status(tmp, ec))) ::unlink(tmp.c_str());
}

ReadResult readWhole(const fs::path& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer forever.
    Fd in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) return {std::nullopt, describe("cannot open", errno)};
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return {std::nullopt, describe("cannot inspect", errno)};
    if (!S_ISREG(st.st_mode)) return {std::nullopt, "not a regular file"};
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return {std::nullopt, "larger than " + std::to_string(maxBytes) + " bytes"};
    }
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(in.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {std::nullopt, describe("cannot read", errno)};
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            return {std::nullopt, "larger than " + std::to_string(maxBytes) + " bytes"};
        }
    }
    return {std::move(text), {}};
}

void setWriteFault(WriteFault fault) {
    writeFault() = std::move(fault);
}

}  // namespace quorrin::file_io
