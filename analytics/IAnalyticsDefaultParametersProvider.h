#pragma once
// Builds the default parameters that go with each delivered event.

#include <memory>

#include "analytics/BaseAnalyticsEvent.h"
#include "analytics/IAnalyticsAppInfoProvider.h"
#include "analytics/IAnalyticsPlatformInfoProvider.h"

namespace analytics {

class IAnalyticsDefaultParametersProvider {
public:
    virtual ~IAnalyticsDefaultParametersProvider() = default;
    virtual void Init(std::shared_ptr<IAnalyticsAppInfoProvider> appInfoProvider,
                      std::shared_ptr<IAnalyticsPlatformInfoProvider> platformInfoProvider) = 0;
    // A new map on every call.
    virtual ParameterMap GetDefaultParameters() = 0;
};

}  // namespace analytics
