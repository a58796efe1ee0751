#pragma once
// The app side of the default parameters, and the revision of each default event kind.
// (One host object may serve as both information providers, so the two record getters carry
// different names.)

#include <map>
#include <memory>

#include "analytics/AnalyticsAppInfo.h"
#include "analytics/DefaultEventsTypes.h"
#include "engine/tasks/Task.h"

namespace analytics {

using RevisionTable = std::map<DefaultEventsTypes, int>;

class IAnalyticsAppInfoProvider {
public:
    virtual ~IAnalyticsAppInfoProvider() = default;
    virtual engine::Task<void> Init() = 0;
    // The current app record (a provider may refresh it on each call).
    virtual std::shared_ptr<AnalyticsAppInfo> GetAppInfo() = 0;
    virtual RevisionTable GetDefaultEventsRevision() = 0;
};

}  // namespace analytics
