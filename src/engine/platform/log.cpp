/*
 * Formats log lines as "where>> details" and sends them to stderr and, once OpenFile has named
 * one, to a rotating file. One shared state holds the logger, the minimum level and an optional
 * observer, and its mutex is taken by each entry point. Write passes a line to the observer first,
 * then filters by level, and creates a stderr logger if none exists yet.
 */
#include "engine/platform/log.h"

#include <memory>
#include <mutex>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace Vantoro::Engine {
namespace {

// Earlier runs' lines are kept (a second copy of the game must not erase the first one's), so the
// file is appended to and rotated by size: vantoro.log, vantoro.1.log ... vantoro.3.log.
constexpr std::size_t LOG_FILE_BYTES = 1024 * 1024;
constexpr std::size_t LOG_FILES_KEPT = 3;

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    LogLevel minimum = LogLevel::Info;
    Log::Observer observer = nullptr;
    void* observerContext = nullptr;
};

LogState& State() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

std::shared_ptr<spdlog::logger> MakeLogger(const std::string& filePath) {
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_sink_mt>()};
    if (!filePath.empty()) 
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(filePath, LOG_FILE_BYTES, LOG_FILES_KEPT));
    // Built directly rather than through spdlog's registry, so a second OpenFile can reuse the
    // name.
    auto logger = std::make_shared<spdlog::logger>("vantoro", sinks.begin(), sinks.end());
    logger->set_pattern("%H:%M:%S.%e %L %v");
    // Lets everything through, since Write has already applied the minimum level.
    logger->set_level(spdlog::level::trace);
    // Warnings and errors are flushed at once, so they are not left in a buffer if the game
    // crashes.
    logger->flush_on(spdlog::level::warn);
    return logger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::OpenFile(const std::string& filePath) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    try {
        state.logger = MakeLogger(filePath);
    } catch (const spdlog::spdlog_ex& e) {
        state.logger = MakeLogger("");
        state.logger->error("Log::OpenFile>> cannot write {}: {}", filePath, e.what());
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.minimum = level;
}

void Log::Write(LogLevel level, std::string_view where, std::string_view details) {
    auto& state = State();
    // Held while the observer runs: an observer that calls Log would lock this non-recursive mutex
    // twice.
    std::lock_guard lock(state.mutex);
    // A line nobody reads is not even put together: a quiet game logs in its hot paths for free.
    if (!state.observer && level < state.minimum) return;
    const std::string line = fmt::format("{}>> {}", where, details);
    if (state.observer) state.observer(level, line, state.observerContext);
    if (level < state.minimum) return;
    if (!state.logger) state.logger = MakeLogger("");
    state.logger->log(ToSpdlog(level), line);
}

void Log::SetObserver(Observer observer, void* context) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.observer = observer;
    state.observerContext = context;
}

}  // namespace Vantoro::Engine
