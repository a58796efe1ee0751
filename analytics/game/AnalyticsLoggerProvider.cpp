#include "analytics/game/AnalyticsLoggerProvider.h"

#include <mutex>

#include "analytics/AnalyticsAppInfo.h"
#include "analytics/AnalyticsExtensions.h"
#include "analytics/AnalyticsPlatformInfo.h"
#include "analytics/EventDefaultParametersName.h"
#include "analytics/game/FirebaseAnalyticsLogger.h"
#include "analytics/game/FirebaseManager.h"
#include "analytics/plugins/OstrelDeviceInfo.h"
#include "analytics/plugins/OstrelLogger.h"
#include "engine/bridge/JavaClass.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "foundation/utils/DeviceInfoUtils.h"

namespace game {
namespace {

using analytics::AnalyticsExtensions;
using Key = analytics::EventDefaultParametersName;

struct UserSession {
    std::mutex mutex;
    std::string userId;
    bool loggedIn = false;
};

UserSession& Session() {
    static UserSession session;
    return session;
}

}  // namespace

std::vector<std::shared_ptr<analytics::IAnalyticsLogger>> AnalyticsLoggerProvider::GetLoggersList() {
    return {analytics::AnalyticsLoggerFactory::CreateOstrelLogger("", false),
            std::make_shared<FirebaseAnalyticsLogger>()};
}

engine::Task<void> AnalyticsLoggerProvider::Init() {
    if (_appInfo == nullptr) {
        _appInfo = std::make_shared<analytics::AnalyticsAppInfo>(
            "", "", analytics::AnalyticsAppInfo::MarketType::GooglePlay, "", 0, "None", false, "", -1,
            engine::Application::Version(), "br", false, "", "", "", -1, 0);
    }
    if (_platformInfo == nullptr) {
        BuildPlatformInfo();
    }
    co_return;
}

void AnalyticsLoggerProvider::BuildPlatformInfo() {
    analytics::OstrelDeviceInfo device =
        analytics::OstrelDeviceInfoExtractorFactory::CreateOstrelDeviceInfoExtractor()->Extract();
    auto text = [](const std::optional<std::string>& v) { return v.value_or(""); };
    _platformInfo = std::make_shared<analytics::AnalyticsPlatformInfo>(
        foundation::DeviceInfoUtils::GetDeviceType(), text(device.deviceId), text(device.timezone),
        text(device.manufacturer), text(device.language), text(device.platform), text(device.system),
        text(device.systemVersion));
}

std::shared_ptr<analytics::AnalyticsAppInfo> AnalyticsLoggerProvider::GetAppInfo() {
    if (_appInfo == nullptr) {
        return nullptr;
    }
    std::lock_guard lock(Session().mutex);
    _appInfo->SetUserId(Session().userId);
    _appInfo->SetIsLoggedIn(Session().loggedIn);
    _appInfo->SetUserGroup("local");
    return _appInfo;
}

analytics::RevisionTable AnalyticsLoggerProvider::GetDefaultEventsRevision() {
    analytics::RevisionTable table;
    for (int kind = 0; kind <= static_cast<int>(analytics::DefaultEventsTypes::CheckoutEvent); ++kind) {
        if (kind != static_cast<int>(analytics::DefaultEventsTypes::OpenEvent)) {
            table[static_cast<analytics::DefaultEventsTypes>(kind)] = 0;
        }
    }
    return table;
}

analytics::ParameterMap AnalyticsLoggerProvider::GetDefaultParameters() {
    analytics::ParameterMap map;
    std::shared_ptr<analytics::AnalyticsAppInfo> app = GetAppInfo();
    if (app != nullptr) {
        map[Key::CurrentScreen] = app->CurrentScreen();
        map[Key::PreviousScreen] = app->PreviousScreen();
        map[Key::SourceAppMarket] = app->SourceAppMarket();
        map[Key::UserId] = app->UserId();
        map[Key::CumulativePurchases] = AnalyticsExtensions::IntToParameterString(app->CumulativePurchases());
        map[Key::MediaNetwork] = app->MediaNetwork();
        map[Key::ActiveSubscriptionSku] = app->ActiveSubscriptionSku();
        map[Key::ActiveSubscriptionPeriod] = AnalyticsExtensions::IntToParameterString(app->ActiveSubscriptionPeriod());
        map[Key::AppVersion] = app->AppVersion();
        map[Key::AppLocale] = app->AppLocale();
        map[Key::IsLoggedIn] = AnalyticsExtensions::BooleanToParameterString(app->IsLoggedIn());
        map[Key::CreatedAt] = app->CreatedAt();
        map[Key::UserGroup] = app->UserGroup();
        for (const auto& [key, value] : app->CustomDefaultParameters()) {
            map[key] = value;
        }
    }
    if (_platformInfo != nullptr) {
        map[Key::Timezone] = _platformInfo->TimeZone();
        map[Key::Manufacturer] = _platformInfo->Manufacturer();
        map[Key::SystemLocale] = _platformInfo->SystemLocale();
        map[Key::Platform] = _platformInfo->Platform();
        map[Key::SystemOSName] = _platformInfo->SystemOsName();
        map[Key::SystemOSVersion] = _platformInfo->SystemOsVersion();
        map[Key::InternetStatus] = _platformInfo->InternetStatus();
        map[Key::DeviceType] = _platformInfo->DeviceType();
        map[Key::DeviceId] = _platformInfo->DeviceId();
    }
    return map;
}

void AnalyticsLoggerProvider::SetUserSession(std::string userId, bool loggedInWithAccount) {
    std::lock_guard lock(Session().mutex);
    Session().userId = std::move(userId);
    Session().loggedIn = loggedInWithAccount;
}

void AnalyticsLoggerProvider::SetUserId(const std::string& userID) {
    if (!FirebaseManager::Instance().CantUseFirebase()) {
        try {
            engine::JavaClass(FirebaseManager::JavaClassName).CallStatic("SetUserId", {userID});
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("Firebase user id not set: ") + error.what(), "AnalyticsLoggerProvider");
        }
    }
    analytics::OstrelLoggerAndroid().SetUserId(userID);
}

}  // namespace game
