#include "persistence/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace quorrin::file_io {

namespace {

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

bool writeAll(int fd, std::string_view data) {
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

// Makes the rename itself durable. Some file systems cannot sync a folder;
// the new file is in place either way, so a failure here is not a failed save.
void syncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::filesystem::path temporaryFor(const std::filesystem::path& target) {
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    return tmp;
}

std::optional<std::string> writeAtomically(const std::filesystem::path& target,
                                           std::string_view contents) {
    const std::filesystem::path tmp = temporaryFor(target);
    Fd out(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0) return describe("cannot create " + tmp.string(), errno);

    auto failed = [&](const std::string& what) {
        int err = errno;
        ::unlink(tmp.c_str());
        return describe(what, err);
    };
    if (!writeAll(out.get(), contents)) return failed("cannot write " + tmp.string());
    if (::fsync(out.get()) != 0) return failed("cannot flush " + tmp.string());
    if (out.close() != 0) return failed("cannot close " + tmp.string());
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        return failed("cannot replace " + target.string());
    }
    syncFolder(target.parent_path());
    return std::nullopt;
}

ReadResult readWhole(const std::filesystem::path& path, std::size_t maxBytes) {
    Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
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

}  // namespace quorrin::file_io
