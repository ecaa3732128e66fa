/*
 * Reads whole files, or only checks them, and reports the outcome as a Result instead of an
 * exception for file errors. Both entry points turn errno into a status through Failure and refuse
 * anything but a regular file through NotAFile; Read looks at the descriptor it opened, Examine at
 * the path.
 */
#include "engine/platform/file_reader.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vantoro::Engine {
namespace {

FileReader::Result Failure(int error) {
    // Only "no such entry" means absent; a path component that is a file (ENOTDIR) is a broken path.
    if (error == ENOENT) return {FileReader::Status::Missing, {}, {}};
    return {FileReader::Status::Unreadable, {}, std::strerror(error)};
}

FileReader::Result NotAFile(const struct stat& info) {
    return {FileReader::Status::Unreadable, {}, S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file"};
}

}  // namespace

FileReader::Result FileReader::Examine(const std::string& path) {
    if (path.empty()) return {Status::Unreadable, {}, "empty path"};
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Failure(errno);
    if (!S_ISREG(info.st_mode)) return NotAFile(info);
    return {Status::Read, {}, {}};
}

FileReader::Result FileReader::Read(const std::string& path) {
    if (path.empty()) return {Status::Unreadable, {}, "empty path"};
    // O_NONBLOCK so that a FIFO in the file's place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Failure(errno);
    struct stat info {};
    // Checking the open descriptor means the file tested is the one read, even if the path is
    // replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Failure(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return NotAFile(info);
    }
    Result result{Status::Read, {}, {}};
    // The size is only a hint: the loop goes on until read returns 0, so a file that grew is still
    // taken whole.
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // Assigning a new Result drops the bytes read so far, so a failed read returns no
            // partial content.
            result = Failure(errno);
            break;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return result;
}

}  // namespace Vantoro::Engine
