/*
 * Asks the manager for flags and revision at each call; the event itself stores neither.
 */
#include "analytics/events/DefaultAnalyticsEvent.h"

#include "analytics/AnalyticsManager.h"

namespace analytics {

int DefaultAnalyticsEvent::Flags() const {
    return AnalyticsManager::AllTrackersFlag();
}

int DefaultAnalyticsEvent::Revision() const {
    return AnalyticsManager::Instance().GetDefaultEventRevision(_kind);
}

}  // namespace analytics
