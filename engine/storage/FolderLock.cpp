// The data folder's lock: flock on a file opened without following links, close-on-exec so that
// programs the game starts (a browser for a link) never inherit it.
#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool FolderLock::Acquire(const std::filesystem::path& dir, std::string* why) {
    Release();
    const auto file = dir / fileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (why) *why = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            char buffer[32] = {};
            ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
            std::string owner;
            for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) owner += buffer[i];
            if (why)
                *why = "another Hearthwick" + (owner.empty() ? std::string() : " (process " + owner + ")") +
                       " is already using the data folder " + dir.string() +
                       "; close it first, or start this one with another --data-dir";
        } else if (why) {
            *why = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return false;
    }
    // Ours now: say who holds it. A failure here only makes the refusal message vaguer.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
    ::fchmod(fd, 0600);
    fd_ = fd;
    return true;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor lets go of the lock
    fd_ = -1;
}

}  // namespace engine
