/*
 * Collects log lines from an engine log handler into one shared text and copies that text to a
 * label on update. A version number links the two sides: each change raises it, and Update
 * compares it with the one it last showed. One mutex guards the text and the version.
 */
#include "game/ui/developer/ConsoleToGUI.h"

#include <mutex>

#include "engine/types/TypeRegistry.h"

namespace game {
namespace {

struct SharedLog {
    std::mutex mutex;
    std::string myLog;
    std::uint64_t version = 0;
};

SharedLog& Shared() {
    static SharedLog log;
    return log;
}

}  // namespace

void ConsoleToGUI::OnEnable() {
    // The handler captures this, so OnDisable must remove it before the component goes away.
    _handler = engine::Log::AddHandler([this](const engine::LogEntry& entry) { Log(entry.Line(), "", entry.level); });
}

void ConsoleToGUI::OnDisable() {
    engine::Log::RemoveHandler(_handler);
    _handler = 0;
}

void ConsoleToGUI::Log(const std::string& logString, const std::string& stackTrace, engine::LogLevel /*type*/) {
    SharedLog& shared = Shared();
    std::lock_guard lock(shared.mutex);
    output = logString;
    stack = stackTrace;
    shared.myLog = logString + "\n" + shared.myLog;
    // The newest text is in front, so cutting the end drops the oldest: 4999 characters plus an
    // 11-character line make 5010, cut to 4000.
    if (shared.myLog.size() > kMaxLog) {
        shared.myLog.resize(kCutLog);
    }
    ++shared.version;
}

std::string ConsoleToGUI::MyLog() {
    SharedLog& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return shared.myLog;
}

void ConsoleToGUI::ResetLog() {
    SharedLog& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.myLog.clear();
    // Raised here too, or the label would keep showing the cleared text.
    ++shared.version;
}

// The label is rewritten only when the log changed, so a quiet frame costs nothing.
void ConsoleToGUI::Update() {
    if (!_textArea) {
        return;
    }
    SharedLog& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (shared.version == _shownVersion) {
        return;
    }
    _shownVersion = shared.version;
    _textArea->SetText(shared.myLog);
}

void ConsoleToGUI::RegisterType() {
    engine::TypeBuilder<ConsoleToGUI>("ConsoleToGUI").Field("_textArea", &ConsoleToGUI::_textArea);
}

}  // namespace game
