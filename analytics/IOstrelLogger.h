#pragma once
// The logger of the backend platform: besides events it knows the signed-in user and has an
// analytics session of its own.

#include <string>

#include "analytics/IAnalyticsLogger.h"

namespace analytics {

class IOstrelLogger : public IAnalyticsLogger {
public:
    virtual void SetUserId(const std::string& userId) = 0;
    virtual std::string GetSessionId() = 0;
};

}  // namespace analytics
