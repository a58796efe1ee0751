#include "analytics/game/FirebaseAnalyticsLogger.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/game/FirebaseManager.h"
#include "engine/bridge/JavaClass.h"
#include "engine/core/Log.h"

namespace game {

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
    engine::JavaClass(FirebaseManager::JavaClassName).CallStatic("LogEvent", {analyticsEvent.Name()});
}

}  // namespace game
