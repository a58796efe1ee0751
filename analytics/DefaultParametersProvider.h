#pragma once
// The library's own default parameters: every key of EventDefaultParametersName, from the app
// record, then the record's custom parameters over them, then the device record over both.

#include <memory>

#include "analytics/IAnalyticsDefaultParametersProvider.h"

namespace analytics {

class DefaultParametersProvider : public IAnalyticsDefaultParametersProvider {
public:
    void Init(std::shared_ptr<IAnalyticsAppInfoProvider> appInfoProvider,
              std::shared_ptr<IAnalyticsPlatformInfoProvider> platformInfoProvider) override;
    // Throws std::logic_error before Init, or when a provider gives no record.
    ParameterMap GetDefaultParameters() override;
    RevisionTable GetDefaultEventsRevision();

private:
    std::shared_ptr<IAnalyticsAppInfoProvider> _appInfoProvider;
    std::shared_ptr<IAnalyticsPlatformInfoProvider> _platformInfoProvider;
};

}  // namespace analytics
