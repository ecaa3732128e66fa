#pragma once
// The diagnostic log. Every line of the game's own code reads "Class::Operation>> details",
// so callers pass "Class::Operation" as `where` and the details separately.
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace Vantoro::Engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    // Starts appending to `filePath` (rotated by size) as well as stderr; an empty path writes to
    // stderr only. Safe to call again with another file.
    static void OpenFile(const std::string& filePath);
    static void SetMinimumLevel(LogLevel level);

    static void Write(LogLevel level, std::string_view where, std::string_view details);

    template <typename... Args>
    static void Debug(std::string_view where, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Debug, where, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(std::string_view where, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, where, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(std::string_view where, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, where, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(std::string_view where, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, where, fmt::format(f, std::forward<Args>(args)...));
    }

    // Tests watch the log through this hook; nullptr removes it.
    using Observer = void (*)(LogLevel, std::string_view line, void* context);
    static void SetObserver(Observer observer, void* context);
};

}  // namespace Vantoro::Engine
