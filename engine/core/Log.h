#pragma once
// The engine's log: levels, an optional tag, and replaceable handlers.
// Callers pass the component's tag as its own argument (Log::Warning("...", "RewardManager"));
// the line as printed is "[RewardManager] ...". Handlers run on the thread that logs, so they
// must be thread-safe.

#include <cstdint>
#include <exception>    // std::exception_ptr
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : std::uint8_t { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string tag;
    std::string message;

    // The line as a person reads it: "[tag] message", or the message alone without a tag.
    std::string Line() const;
};

using LogHandler = std::function<void(const LogEntry&)>;

class Log {
public:
    static void Write(LogLevel level, std::string_view message, std::string_view tag = {});
    static void Debug(std::string_view message, std::string_view tag = {}) { Write(LogLevel::Debug, message, tag); }
    static void Info(std::string_view message, std::string_view tag = {}) { Write(LogLevel::Info, message, tag); }
    static void Warning(std::string_view message, std::string_view tag = {}) { Write(LogLevel::Warning, message, tag); }
    static void Error(std::string_view message, std::string_view tag = {}) { Write(LogLevel::Error, message, tag); }
    // Logs the exception's text at Error level; a non-std exception is named as such.
    static void Exception(std::exception_ptr error, std::string_view context = {}, std::string_view tag = {});

    // Adds a handler and returns its id; every handler sees every entry at or above the
    // minimum level. The default handler prints to stderr and is id 0.
    static int AddHandler(LogHandler handler);
    static void RemoveHandler(int id);
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Silences or restores the stderr handler (tests capture instead).
    static void SetConsoleEnabled(bool enabled);
};

// Collects every entry written while it lives. Tests use it to assert on log lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Entries whose printed line ("[tag] message") contains the text, at the given level (any
    // level when omitted).
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text = {}) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
    int _id = -1;
};

}  // namespace engine
