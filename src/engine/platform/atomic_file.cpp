/*
 * Replaces files so that a reader finds either the old content or the complete new content. Bytes
 * go to a randomly named sibling, which takes over the old file's mode, is flushed, closed and
 * renamed onto the target, and then the folder is synced. A failure up to the rename leaves the
 * target as it was. Side copies are written the same way, and the naming pattern lets a later
 * cleanup recognise siblings left by an interrupted write.
 */
#include "engine/platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/file_reader.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view TEMP_MARKER = ".tmp-";
constexpr std::string_view TEMP_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TEMP_SUFFIX_LENGTH = 6;
constexpr int TEMP_NAME_ATTEMPTS = 100;

std::string ErrnoText() { return std::strerror(errno); }

// A single write may accept only part of the data, so each pass drops what was taken and
// continues; a call interrupted by a signal is repeated.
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
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place by now, so a folder that cannot be opened does not fail the
    // write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string RandomSuffix() {
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, TEMP_ALPHABET.size() - 1);
    std::string suffix;
    for (std::size_t i = 0; i < TEMP_SUFFIX_LENGTH; ++i) suffix += TEMP_ALPHABET[pick(generator)];
    return suffix;
}

// Created with 0666 so that the kernel applies the umask, as for any other program's files
// (mkstemp would make every file private to its owner).
int CreateTemporary(const std::string& stem, std::string& tempPath) {
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        tempPath = stem + std::string(TEMP_MARKER) + RandomSuffix();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another draw; success and other errors return at
        // once, with errno left for the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A replaced file keeps the permissions it had.
void KeepModeOf(const std::string& path, int fd) {
    struct stat existing {};
    // The mask drops the file type bits. With no regular file at the path, the mode given at
    // creation stays.
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);
}

fs::path FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Callers build the message before this runs, so the unlink cannot disturb its errno text; an
// empty tempPath means there is nothing to delete.
bool Fail(const std::string& path, const std::string& what, const std::string& tempPath, std::string* error) {
    Log::Error("AtomicFile::Write", "{}: {}", path, what);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    if (error) *error = what;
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

// Two copies within one second share a stamp, so taken names get -1, -2 and so on; any status but
// Missing counts as taken.
std::string FreeAsidePath(const std::string& path) {
    const std::string base = path + ".corrupt-" + TimestampNow();
    std::string candidate = base;
    for (int counter = 1; FileReader::Examine(candidate).status != FileReader::Status::Missing; ++counter)
        candidate = base + "-" + std::to_string(counter);
    return candidate;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    if (path.empty()) return Fail(path, "empty path", {}, error);
    std::string tempPath;
    // The temporary sits beside the target because rename cannot cross file systems.
    const int fd = CreateTemporary((FolderOf(path) / fs::path(path).filename()).string(), tempPath);
    if (fd < 0) return Fail(path, "cannot create a temporary file: " + ErrnoText(), {}, error);
    KeepModeOf(path, fd);
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        // Taken before close, which may overwrite errno.
        const std::string reason = ErrnoText();
        ::close(fd);
        return Fail(path, "cannot write: " + reason, tempPath, error);
    }
    if (::close(fd) != 0) return Fail(path, "cannot close: " + ErrnoText(), tempPath, error);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return Fail(path, "cannot replace: " + ErrnoText(), tempPath, error);
    SyncFolder(FolderOf(path));
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

// Copies rather than moves, so the original stays in place; an empty result means no copy was
// made.
std::string KeepAside(const std::string& path) {
    const FileReader::Result read = FileReader::Read(path);
    if (!read.ok()) {
        Log::Error("AtomicFile::KeepAside", "cannot read {}: {}", path, read.error.empty() ? "it does not exist" : read.error);
        return {};
    }
    const std::string aside = FreeAsidePath(path);
    if (!WriteFileAtomically(aside, read.bytes)) return {};
    Log::Warning("AtomicFile::KeepAside", "kept a copy of {} as {}", path, aside);
    return aside;
}

// Creates and removes a real file instead of inspecting permission bits, so a read-only mount is
// noticed too.
bool CanCreateFilesIn(const std::string& folder, std::string& error) {
    std::string probe;
    const int fd = CreateTemporary((fs::path(folder) / ".write-check").string(), probe);
    if (fd < 0) {
        error = ErrnoText();
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool IsAtomicTemporaryName(std::string_view fileName) {
    // Requires at least one character before the marker and keeps the subtraction below from
    // wrapping. For save.json.tmp-aB3xY9, 20 characters long, the marker is expected at 20 - 6 - 5
    // = 9.
    if (fileName.size() <= TEMP_MARKER.size() + TEMP_SUFFIX_LENGTH) return false;
    const std::size_t markerAt = fileName.size() - TEMP_SUFFIX_LENGTH - TEMP_MARKER.size();
    if (fileName.substr(markerAt, TEMP_MARKER.size()) != TEMP_MARKER) return false;
    return fileName.substr(markerAt + TEMP_MARKER.size()).find_first_not_of(TEMP_ALPHABET) == std::string_view::npos;
}

// Files are matched by name alone, so this must not run while a write into the same folder is in
// progress.
int RemoveStaleTemporaries(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    int removed = 0;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path& path = entries->path();
        std::error_code kind;
        if (!IsAtomicTemporaryName(path.filename().string()) || !entries->is_regular_file(kind)) continue;
        if (::unlink(path.c_str()) == 0) {
            Log::Info("AtomicFile::RemoveStaleTemporaries", "removed {}, left by an interrupted write", path.string());
            ++removed;
        }
    }
    // A listing error ends the loop early, but files removed before it still count.
    if (error) Log::Error("AtomicFile::RemoveStaleTemporaries", "cannot list {}: {}", folder, error.message());
    return removed;
}

}  // namespace Vantoro::Engine
