#pragma once
// A sink of analytics events. The manager keys its loggers by their flag, so each registered
// logger's flag is unique; an event reaches every logger whose flag shares a bit with its mask.

#include "analytics/BaseAnalyticsEvent.h"

namespace analytics {

class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;

    // `defaultParameters` was built for this one event and is shared by every logger that
    // receives it, in registration order: a change one logger makes is seen by the next.
    virtual void Track(BaseAnalyticsEvent& analyticsEvent, ParameterMap& defaultParameters) = 0;
    virtual int GetLoggerFlag() const = 0;
};

}  // namespace analytics
