#pragma once
// The game's analytics provider, in all four roles the analytics manager asks for: it names the
// loggers (the backend platform's, then Firebase's), builds the app and device records once and
// makes each event's default parameters from them.
//
// The user id and the logged-in flag come from the user session once there is one: the
// start-up sets them through SetUserSession (the account library publishes the session).

#include <memory>
#include <mutex>
#include <string>

#include "analytics/AnalyticsLoggersProviderBase.h"
#include "analytics/IAnalyticsAppInfoProvider.h"
#include "analytics/IAnalyticsDefaultParametersProvider.h"
#include "analytics/IAnalyticsPlatformInfoProvider.h"

namespace game {

enum class LoggersMask { Ostrel = 1, Firebase = 2 };

class AnalyticsLoggerProvider : public analytics::AnalyticsLoggersProviderBase,
                                public analytics::IAnalyticsAppInfoProvider,
                                public analytics::IAnalyticsPlatformInfoProvider,
                                public analytics::IAnalyticsDefaultParametersProvider {
public:
    std::vector<std::shared_ptr<analytics::IAnalyticsLogger>> GetLoggersList() override;

    // Builds what is not built yet; a second call changes nothing.
    engine::Task<void> Init() override;
    std::shared_ptr<analytics::AnalyticsAppInfo> GetAppInfo() override;
    std::shared_ptr<const analytics::AnalyticsPlatformInfo> GetPlatformInfo() override { return _platformInfo; }
    // Revision 0 for every kind but the "open" kind, which is left out (and so reads 0 too).
    analytics::RevisionTable GetDefaultEventsRevision() override;

    void Init(std::shared_ptr<analytics::IAnalyticsAppInfoProvider>,
              std::shared_ptr<analytics::IAnalyticsPlatformInfoProvider>) override {}
    // A new map per call, copied from the kept one, which is brought up to date first: every
    // value is read again from the records and the session, and only a changed one is written.
    analytics::ParameterMap GetDefaultParameters() override;

    // What the user session says, read at each delivery. Empty id: no session.
    static void SetUserSession(std::string userId, bool loggedInWithAccount);
    // Tells Firebase (unless it cannot be used) and the backend platform's SDK the user.
    static void SetUserId(const std::string& userID);

private:
    void BuildPlatformInfo();
    // Callers hold _defaultsMutex.
    void RefreshDefaults();

    std::shared_ptr<analytics::AnalyticsAppInfo> _appInfo;
    std::shared_ptr<analytics::AnalyticsPlatformInfo> _platformInfo;
    // The default parameters as of the last delivery; events may come from more than one thread.
    std::mutex _defaultsMutex;
    analytics::ParameterMap _defaults;
};

}  // namespace game
