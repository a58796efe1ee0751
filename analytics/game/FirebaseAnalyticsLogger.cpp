#include "analytics/game/FirebaseAnalyticsLogger.h"

#include <optional>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "analytics/game/FirebaseManager.h"
#include "engine/bridge/JavaClass.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// The argument list of one Firebase event call: the thread's kept one, or a list of its own
// when a call on this thread is already using it (one made from inside the SDK).
class NameArgs {
public:
    NameArgs() : _args(t_inUse ? &_own.emplace(1) : &t_kept), _owner(!t_inUse) { t_inUse = true; }
    ~NameArgs() {
        if (_owner) {
            t_inUse = false;
        }
    }
    NameArgs(const NameArgs&) = delete;
    NameArgs& operator=(const NameArgs&) = delete;

    engine::JavaArgs& Get() { return *_args; }

private:
    static thread_local engine::JavaArgs t_kept;
    static thread_local bool t_inUse;

    std::optional<engine::JavaArgs> _own;
    engine::JavaArgs* _args;
    bool _owner;
};

thread_local engine::JavaArgs NameArgs::t_kept = engine::JavaArgs(1);
thread_local bool NameArgs::t_inUse = false;

}  // namespace

void FirebaseAnalyticsLogger::Track(analytics::BaseAnalyticsEvent& analyticsEvent, analytics::ParameterMap&) {
    if (!FirebaseManager::Instance().IsInitialized()) {
        std::shared_ptr<analytics::BaseAnalyticsEvent> held = analyticsEvent.weak_from_this().lock();
        if (held == nullptr) {
            engine::Log::Warning("Event '" + analyticsEvent.Name() + "' not kept for Firebase: it is not shared",
                                 "FirebaseAnalyticsLogger");
            return;
        }
        // Firebase may never report ready; a session must not hold every event until it does.
        if (_pendingEvents.size() >= analytics::AnalyticsManager::MaxHeldEvents()) {
            _pendingEvents.erase(_pendingEvents.begin());
        }
        _pendingEvents.push_back(std::move(held));
        return;
    }
    std::vector<std::shared_ptr<analytics::BaseAnalyticsEvent>> held = std::move(_pendingEvents);
    _pendingEvents.clear();
    for (const auto& pending : held) {
        LogToFirebase(*pending);
    }
    LogToFirebase(analyticsEvent);
}

void FirebaseAnalyticsLogger::LogToFirebase(const analytics::BaseAnalyticsEvent& analyticsEvent) {
    static const engine::JavaClass firebase(FirebaseManager::JavaClassName);
    static const std::string logEvent = "LogEvent";
    NameArgs args;
    args.Get()[0].SetText(analyticsEvent.Name());
    firebase.CallStatic(logEvent, args.Get());
}

}  // namespace game
