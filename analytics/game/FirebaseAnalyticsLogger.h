#pragma once
// The Firebase logger: event names only, no parameters. Until Firebase is ready it holds what
// it receives; the first event after that sends the held ones first, in arrival order.

#include <memory>
#include <vector>

#include "analytics/IAnalyticsLogger.h"

namespace game {

class FirebaseAnalyticsLogger : public analytics::IAnalyticsLogger {
public:
    void Track(analytics::BaseAnalyticsEvent& analyticsEvent, analytics::ParameterMap& defaultParameters) override;
    int GetLoggerFlag() const override { return 2; }

    std::size_t HeldCount() const { return _pendingEvents.size(); }

private:
    static void LogToFirebase(const analytics::BaseAnalyticsEvent& analyticsEvent);

    std::vector<std::shared_ptr<analytics::BaseAnalyticsEvent>> _pendingEvents;
};

}  // namespace game
