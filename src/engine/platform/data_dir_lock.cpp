/*
 * Holds an exclusive, non-blocking flock on a lock file in the data directory through an object
 * that owns the descriptor. Acquire fills the caller's optional only on success; moving the object
 * passes the descriptor on and leaves -1 behind, so a single owner closes it and thereby frees the
 * lock.
 */
#include "engine/platform/data_dir_lock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Vantoro::Engine {

DataDirLock::Outcome DataDirLock::Acquire(const std::string& dataDir, std::optional<DataDirLock>& lock,
                                          std::string& error) {
    const std::string path = (std::filesystem::path(dataDir) / LOCK_FILE).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // close may overwrite errno, so the reason is saved first.
        const int reason = errno;
        ::close(fd);
        error = reason == EWOULDBLOCK ? "another copy of the game holds " + path
                                      : "cannot lock " + path + ": " + std::strerror(reason);
        return reason == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Failed;
    }
    // Moving from the temporary empties it; otherwise its destructor would close fd and drop the
    // lock at once.
    lock.emplace(DataDirLock(fd));
    return Outcome::Locked;
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace Vantoro::Engine
