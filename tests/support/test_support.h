/*
 * Gives a test its own folder and a view of the log, both tied to the lifetime of an object.
 * ScratchDirectory creates the folder and removes it with its contents, while LogCapture registers
 * itself as log observer and collects lines until it is destroyed. Neither can be copied, since a
 * copy would delete the same folder or clear the same observer.
 */
#pragma once
// Small helpers shared by the engine service tests: a scratch folder, file access and a log tap.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/log.h"

namespace Vantoro::Engine::Testing {

class ScratchDirectory {
public:
    ScratchDirectory() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantoro-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        // A test may have taken away its own write permission, which would block the removal. The
        // error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        // Directory iteration has no fixed order, so sorting lets tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::string& path) {
    // Binary mode keeps every byte as stored; a file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Collects log lines for the lifetime of the object.
class LogCapture {
public:
    LogCapture() { Log::SetObserver(&LogCapture::Collect, this); }
    ~LogCapture() { Log::SetObserver(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int CountContaining(const std::string& text) const {
        // Counts lines, not occurrences: a line holding the text twice adds one.
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                              [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

private:
    static void Collect(LogLevel, std::string_view line, void* context) {
        static_cast<LogCapture*>(context)->lines_.emplace_back(line);
    }
    std::vector<std::string> lines_;
};

}  // namespace Vantoro::Engine::Testing
