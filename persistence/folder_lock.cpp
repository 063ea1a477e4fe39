#include "persistence/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <system_error>

#include "engine/platform/language.h"

namespace quorrin {

FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(folder) {
    if (folder.empty()) return;
    const std::filesystem::path file = folder / LOCK_FILE;
    // Close-on-exec: a program the game starts (the browser for a link) must
    // not hold the folder after the game has ended. Never through a link.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    int rc = fd_ < 0 ? -1 : 0;
    while (rc == 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) rc = -1;
    }
    if (rc == 0) return;
    const int err = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    taken_ = err == EWOULDBLOCK;
    if (taken_) return;
    // A folder the game cannot write in keeps no progress of either game, so
    // this one plays on.
    // TRANSLATORS: {1} is the lock file, {2} why it could not be locked.
    std::cerr << "quorrin: "
              << qe::fill(qe::tr("cannot lock {1} ({2}); another Quorrin started now could "
                                 "overwrite this one's progress"),
                          {file.string(), std::generic_category().message(err)})
              << std::endl;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FolderLock::takenMessage() const {
    // SDL gives the folder with a closing slash.
    const std::filesystem::path shown = folder_.has_filename() ? folder_ : folder_.parent_path();
    // TRANSLATORS: {1} is the data folder.
    return qe::fill(qe::tr("another Quorrin is using the data folder {1}; close it first, so "
                           "that neither overwrites the other's progress"),
                    {shown.string()});
}

}  // namespace quorrin
