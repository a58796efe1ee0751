#include "analytics/game/CrashReportManager.h"

#include <memory>
#include <regex>

#include "engine/bridge/JavaClass.h"
#include "engine/core/Log.h"

namespace game {
namespace {

constexpr const char* kTag = "CrashReportManager";

std::unique_ptr<CrashReportManager>& Slot() {
    static std::unique_ptr<CrashReportManager> instance;
    return instance;
}

// Set while this thread reports, so the log lines of a failing report are not reported again.
thread_local bool tReporting = false;

}  // namespace

void CrashReportManager::Install() {
    if (Slot() != nullptr) {
        return;
    }
    Slot() = std::make_unique<CrashReportManager>();
    CrashReportManager* manager = Slot().get();
    manager->_handler = engine::Log::AddHandler([manager](const engine::LogEntry& entry) {
        if (tReporting) {
            return;
        }
        LogType type = entry.level == engine::LogLevel::Error ? LogType::Exception : LogType::Log;
        manager->HandleException(entry.message, entry.Line(), type);
    });
}

void CrashReportManager::Uninstall() {
    if (Slot() == nullptr) {
        return;
    }
    engine::Log::RemoveHandler(Slot()->_handler);
    Slot().reset();
}

CrashReportManager* CrashReportManager::Instance() {
    return Slot().get();
}

void CrashReportManager::HandleException(const std::string& condition, const std::string& stackTrace, LogType type) {
    if (type != LogType::Exception) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        if (_lastStackTrace == stackTrace) {
            return;
        }
        _lastStackTrace = stackTrace;
    }
    LogMessageToCrashlytics("[ApplicationManager] HandleException - Condition: " + condition +
                            " - StackTrace: " + stackTrace);
    LogExceptionToCrashlytics(stackTrace);
}

void CrashReportManager::LogException(const std::exception& e, const std::string& message) {
    LogMessageToCrashlytics(message);
    LogExceptionToCrashlytics(e.what());
}

void CrashReportManager::LogMessageToCrashlytics(const std::string& message) {
    Call("Log", message);
}

void CrashReportManager::LogExceptionToCrashlytics(const std::string& exceptionText) {
    Call("RecordException", exceptionText);
}

void CrashReportManager::SetUserId(const std::string& userId) {
    Call("SetUserId", userId);
}

void CrashReportManager::Call(const char* method, const std::string& text) {
    tReporting = true;
    try {
        engine::JavaClass(JavaClassName).CallStatic(method, {Scrub(text)});
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Crash reporter call ") + method + " failed: " + error.what(), kTag);
    }
    tReporting = false;
}

std::string CrashReportManager::Scrub(const std::string& text) {
    static const std::regex email(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,})");
    static const std::regex bearer(R"((Bearer|Basic)\s+[^\s"',;]+)", std::regex::icase);
    static const std::regex named(
        R"re(((?:[A-Za-z_\-]*(?:token|secret|password|passwd|api[_\-]?key|application[_\-]?key|auth)[A-Za-z_\-]*)"?\s*[:=]\s*"?)(?!<|Bearer\b|Basic\b)[^\s"',;&]+)re",
        std::regex::icase);
    static const std::regex longRun(R"([A-Za-z0-9_\-]{24,}(?:\.[A-Za-z0-9_\-]+){0,2})");
    std::string out = std::regex_replace(text, email, "<email>");
    out = std::regex_replace(out, bearer, "$1 <token>");
    out = std::regex_replace(out, named, "$1<redacted>");
    return std::regex_replace(out, longRun, "<token>");
}

}  // namespace game
