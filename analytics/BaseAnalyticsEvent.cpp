/*
 * Send hands the manager a shared owner of the event, while SendImmediate lends it a plain
 * reference and so needs no shared_ptr.
 */
#include "analytics/BaseAnalyticsEvent.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/ParameterNodes.h"
#include "engine/core/Log.h"

namespace analytics {

BaseAnalyticsEvent::~BaseAnalyticsEvent() {
    ParameterNodes::Recycle(_parameters);
}

void BaseAnalyticsEvent::Send() {
    // weak_from_this().lock() gives null for an unowned event, where shared_from_this() would
    // throw.
    std::shared_ptr<BaseAnalyticsEvent> self = weak_from_this().lock();
    if (self == nullptr) {
        engine::Log::Error("Event '" + Name() + "' dropped: it is not held by a shared_ptr", "AnalyticsManager");
        return;
    }
    AnalyticsManager::Instance().LogEvent(std::move(self));
}

void BaseAnalyticsEvent::SendImmediate() {
    AnalyticsManager::Instance().ProcessEvent(*this);
}

}  // namespace analytics
