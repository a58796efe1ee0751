#pragma once
// The backend platform's logger: the default parameters are folded into the event's own
// (a default replaces an event parameter of the same key, and the device id is taken out of the
// shared map first, so no logger after this one sees it), then the event goes to the
// platform's native logging SDK. The editor variant prints instead.

#include <string>

#include "analytics/IOstrelLogger.h"
#include "foundation/plugins/PluginAndroid.h"

namespace analytics {

class OstrelLoggerAndroid : public foundation::PluginAndroid, public IOstrelLogger {
public:
    static constexpr const char* JavaPackageName = "com.hollin.zentari.ztcore.analytics.ostrel.norvikInterfaces";
    static constexpr const char* JavaClassName = "OstrelLoggerPluginNorvikInterface";
    static constexpr const char* LogEventMethodName = "LogEvent";
    static constexpr const char* SetUserIdMethodName = "UpdateUserId";
    static constexpr const char* GetSessionIdMethodName = "GetSessionId";

    OstrelLoggerAndroid() : PluginAndroid(JavaPackageName, JavaClassName) {}

    void SetUserId(const std::string& userId) override;
    std::string GetSessionId() override;
    void Track(BaseAnalyticsEvent& analyticsEvent, ParameterMap& defaultParameters) override;
    int GetLoggerFlag() const override { return -1; }

    // A null value reaches the SDK as "".
    void LogEvent(const std::string& eventId, const ParameterMap& encodedParameters, int eventRevision) const;
};

class OstrelLoggerEditor : public IOstrelLogger {
public:
    void SetUserId(const std::string& userId) override;
    std::string GetSessionId() override { return ""; }
    void Track(BaseAnalyticsEvent& analyticsEvent, ParameterMap& defaultParameters) override;
    int GetLoggerFlag() const override { return -1; }

    bool verbose = false;
};

class AnalyticsLoggerFactory {
public:
    // Both arguments are kept for the callers' sake; the native logger takes neither.
    static std::shared_ptr<IOstrelLogger> CreateOstrelLogger(const std::string& applicationKey, bool trackInstall);
};

// Folds the defaults into the event (the first two steps of both loggers' Track).
void MergeDefaultParameters(BaseAnalyticsEvent& analyticsEvent, ParameterMap& defaultParameters);

}  // namespace analytics
