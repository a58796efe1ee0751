#pragma once
// The device side of the default parameters.

#include <memory>

#include "analytics/AnalyticsPlatformInfo.h"
#include "engine/tasks/Task.h"

namespace analytics {

class IAnalyticsPlatformInfoProvider {
public:
    virtual ~IAnalyticsPlatformInfoProvider() = default;
    virtual engine::Task<void> Init() = 0;
    // Null before Init.
    virtual std::shared_ptr<const AnalyticsPlatformInfo> GetPlatformInfo() = 0;
};

}  // namespace analytics
