/*
 * Copies the stored values into the parameter map only when Finish runs, so an open type set after
 * that call is not picked up.
 */
#include "analytics/game/ExternalAppOpenAnalyticsEvent.h"

#include "analytics/AnalyticsManager.h"

namespace game {

void ExternalAppOpenAnalyticsEvent::Finish() {
    analytics::ParameterMap& parameters = Parameters();
    parameters[OPEN_TYPE_KEY] = _openType;
    parameters[ORIGIN_KEY] = _origin;
    parameters[EXTERNAL_APP_KEY] = _externalApp;
}

int ExternalAppOpenAnalyticsEvent::Flags() const {
    return analytics::AnalyticsManager::AllTrackersFlag();
}

}  // namespace game
