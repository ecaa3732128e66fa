#pragma once
// The one way the game reads a file it did not just write: never throws, and tells a missing file
// (nothing to load) from one that exists but cannot be read (a directory, no permission, a name
// too long, a symlink loop), so callers never overwrite what they could not read.
#include <string>

namespace Vantoro::Engine {

class FileReader {
public:
    enum class Status { Read, Missing, Unreadable };
    struct Result {
        Status status = Status::Missing;
        std::string bytes;  // the content when Read
        std::string error;  // why, when Unreadable
        bool ok() const { return status == Status::Read; }
    };

    static Result Read(const std::string& path);
    // Missing, a regular file (Read, no bytes), or Unreadable: a file-system check without reading.
    static Result Examine(const std::string& path);
};

}  // namespace Vantoro::Engine
