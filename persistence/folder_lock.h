#pragma once
// One game at a time on a data folder. Two games writing the same save each
// write the whole record they hold, so the later one silently undoes the
// other's progress; the first takes this lock, and a second finds it taken.

#include <filesystem>
#include <string>

namespace quorrin {

class FolderLock {
public:
    static constexpr const char* LOCK_FILE = "quorrin.lock";

    // Takes the lock on `folder` for as long as this object lives: an
    // advisory lock (flock) on LOCK_FILE in it, which goes with the process
    // however it ends, so a killed game leaves nothing in the way. An empty
    // path (no data folder) needs no lock.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another game holds the folder.
    bool taken() const { return taken_; }
    // The line that tells the player so.
    std::string takenMessage() const;

private:
    std::filesystem::path folder_;
    int fd_ = -1;
    bool taken_ = false;
};

}  // namespace quorrin
