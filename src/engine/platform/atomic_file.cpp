#include "engine/platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// mkstemp creates the file private; a replaced file keeps the permissions it had.
void KeepModeOf(const std::string& path, int fd) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
}

fs::path FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

bool Fail(const std::string& path, const std::string& what, const std::string& tempPath) {
    Log::Error("AtomicFile::Write", "{}: {}", path, what);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    return false;
}

std::string TimestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::string FreeAsidePath(const std::string& path) {
    const std::string base = path + ".corrupt-" + TimestampNow();
    std::string candidate = base;
    std::error_code ignored;
    for (int counter = 1; fs::exists(candidate, ignored); ++counter) candidate = base + "-" + std::to_string(counter);
    return candidate;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) return Fail(path, "empty path", {});
    std::string tempPath = (FolderOf(path) / (fs::path(path).filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0) return Fail(path, "cannot create a temporary file: " + ErrnoText(), {});
    KeepModeOf(path, fd);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const std::string error = ErrnoText();
        ::close(fd);
        return Fail(path, "cannot write: " + error, tempPath);
    }
    if (::close(fd) != 0) return Fail(path, "cannot close: " + ErrnoText(), tempPath);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return Fail(path, "cannot replace: " + ErrnoText(), tempPath);
    SyncFolder(FolderOf(path));
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string KeepAside(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("AtomicFile::KeepAside", "cannot read {}", path);
        return {};
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Log::Error("AtomicFile::KeepAside", "cannot read {}", path);
        return {};
    }
    const std::string aside = FreeAsidePath(path);
    if (!WriteFileAtomically(aside, bytes)) return {};
    Log::Warning("AtomicFile::KeepAside", "kept a copy of {} as {}", path, aside);
    return aside;
}

}  // namespace Vantoro::Engine
