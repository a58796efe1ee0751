#pragma once
// What the host program gives the analytics manager: the loggers to register, in order.

#include <memory>
#include <vector>

#include "analytics/IAnalyticsLogger.h"

namespace analytics {

class AnalyticsLoggersProviderBase {
public:
    virtual ~AnalyticsLoggersProviderBase() = default;
    virtual std::vector<std::shared_ptr<IAnalyticsLogger>> GetLoggersList() = 0;
};

}  // namespace analytics
