/*
 * Sends each log entry to stderr and to the added handlers, with one mutex-guarded state shared by
 * the whole process. Write filters by level and copies the handler list under the lock, then
 * builds the entry and delivers it with the lock released. LogCapture is a handler of this kind
 * that stores entries in a buffer with a mutex of its own.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/ExceptionText.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Ordered by id, and ids only grow, so handlers are called in the order they were added.
    std::map<int, LogHandler> handlers;
    int nextId = 1;
    LogLevel minimum = LogLevel::Debug;
    // Console output is a flag and not an entry in the map, so RemoveHandler cannot turn it off.
    bool console = true;
};

LogState& State() {
    // Built on first use, so code that logs during static initialization finds it ready.
    static LogState state;
    return state;
}

void PrintToConsole(const LogEntry& entry) {
    std::fprintf(stderr, "%s: %s\n", LogLevelName(entry.level), entry.Line().c_str());
}

}  // namespace

std::string LogEntry::Line() const {
    if (tag.empty()) {
        return message;
    }
    return "[" + tag + "] " + message;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message, std::string_view tag) {
    LogState& state = State();
    std::vector<LogHandler> handlers;
    bool console = false;
    {
        std::lock_guard lock(state.mutex);
        // Before anything is made of the line: a level nobody hears costs no allocation, so a
        // hook that logs a debug line each time it runs keeps the frame free of them.
        if (level < state.minimum) {
            return;
        }
        console = state.console;
        handlers.reserve(state.handlers.size());
        for (auto& [id, handler] : state.handlers) {
            // Copies the handler, so it stays callable even if it is removed before its turn; a
            // removed handler may therefore still get an entry that was already on its way.
            handlers.push_back(handler);
        }
    }
    const LogEntry entry{level, std::string(tag), std::string(message)};
    // Handlers run outside the lock so that one may log or remove itself.
    if (console) {
        PrintToConsole(entry);
    }
    for (auto& handler : handlers) {
        handler(entry);
    }
}

void Log::Exception(std::exception_ptr error, std::string_view context, std::string_view tag) {
    // With context "load" and message "missing key" the line reads "load: missing key"; an empty
    // context adds no colon.
    std::string prefix = context.empty() ? std::string() : std::string(context) + ": ";
    Error(prefix + ExceptionMessage(error), tag);
}

int Log::AddHandler(LogHandler handler) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.handlers.emplace(id, std::move(handler));
    return id;
}

void Log::RemoveHandler(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An id that is not in the map is ignored.
    state.handlers.erase(id);
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minimum = level;
}

LogLevel Log::MinimumLevel() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : _shared(std::make_shared<Shared>()) {
    // The handler holds the buffer weakly, because a Write on another thread may still call its
    // copy after the capture is destroyed. The lock then fails and the entry is dropped, where a
    // captured `this` would dangle.
    std::weak_ptr<Shared> weak = _shared;
    _id = Log::AddHandler([weak](const LogEntry& entry) {
        if (auto shared = weak.lock()) {
            std::lock_guard lock(shared->mutex);
            shared->entries.push_back(entry);
        }
    });
}

LogCapture::~LogCapture() { Log::RemoveHandler(_id); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_shared->mutex);
    // Returns a copy, so the caller can walk it while other threads keep logging.
    return _shared->entries;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_shared->mutex);
    int count = 0;
    for (const auto& entry : _shared->entries) {
        // Searches the printed line, so "[RewardManager]" matches by tag; an empty text matches
        // every entry.
        if (entry.Line().find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_shared->mutex);
    int count = 0;
    for (const auto& entry : _shared->entries) {
        if (entry.level == level && entry.Line().find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(_shared->mutex);
    _shared->entries.clear();
}

}  // namespace engine
