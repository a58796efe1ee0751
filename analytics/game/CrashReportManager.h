#pragma once
// Forwards the game's exceptions to the crash reporter, once per distinct stack trace, and
// sets the crash reports' user id. It listens to the engine's log from whatever thread logs:
// the engine writes exceptions as error lines without a stack trace, so an error line is an
// exception and its tag and text stand for the stack trace.
//
// Every text sent to the crash reporter is scrubbed first: e-mail addresses, bearer tokens,
// values named like a token, key, secret or password, and long token-like runs are replaced, so
// no report carries a credential.

#include <exception>
#include <mutex>
#include <optional>
#include <string>

namespace game {

enum class LogType { Error, Assert, Warning, Log, Exception };

class CrashReportManager {
public:
    static constexpr const char* JavaClassName = "com.tessaly.firebase.norvikInterfaces.CrashlyticsNorvikInterface";

    // Starts listening to the log; a second Install keeps the first.
    static void Install();
    static void Uninstall();
    static CrashReportManager* Instance();

    void HandleException(const std::string& condition, const std::string& stackTrace, LogType type);
    void LogException(const std::exception& e, const std::string& message);
    void LogMessageToCrashlytics(const std::string& message);
    void LogExceptionToCrashlytics(const std::string& exceptionText);
    void SetUserId(const std::string& userId);

    static std::string Scrub(const std::string& text);

private:
    // A failing bridge is logged without reaching this handler again.
    void Call(const char* method, const std::string& text);

    std::mutex _mutex;
    std::optional<std::string> _lastStackTrace;
    int _handler = 0;
};

}  // namespace game
