#pragma once
// An advisory lock on the data directory, held for the life of the process. Two copies of the
// game writing one save would silently undo each other's progress; the second one is refused.
// The kernel drops the lock when the process ends, however it ends, so a crash never leaves the
// directory locked.
#include <optional>
#include <string>

namespace Vantoro::Engine {

class DataDirLock {
public:
    static constexpr const char* LOCK_FILE = "vantoro.lock";

    enum class Outcome { Locked, HeldByAnother, Failed };
    // Takes the lock on `dataDir`; `error` says why when it was not taken.
    static Outcome Acquire(const std::string& dataDir, std::optional<DataDirLock>& lock, std::string& error);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace Vantoro::Engine
