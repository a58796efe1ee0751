/*
 * Builds a fresh map of default parameters from two records, one for the app and one for the
 * device, fetched anew on each call. Init must come first, since it stores the providers that both
 * getters read. The writing order decides who wins when a key is given twice: app values first,
 * custom values next, device values last.
 */
#include "analytics/DefaultParametersProvider.h"

#include <stdexcept>

#include "analytics/AnalyticsExtensions.h"
#include "analytics/EventDefaultParametersName.h"

namespace analytics {
namespace {

using Key = EventDefaultParametersName;
using Typed = AnalyticsExtensions;

// ParameterValue holds only text, so numbers and flags pass through AnalyticsExtensions before
// they are stored.
void WriteApp(const AnalyticsAppInfo& app, ParameterMap& map) {
    map[Key::CurrentScreen] = app.CurrentScreen();
    map[Key::PreviousScreen] = app.PreviousScreen();
    map[Key::SourceAppMarket] = app.SourceAppMarket();
    map[Key::UserId] = app.UserId();
    map[Key::CumulativePurchases] = Typed::IntToParameterString(app.CumulativePurchases());
    map[Key::MediaNetwork] = app.MediaNetwork();
    map[Key::ActiveSubscriptionSku] = app.ActiveSubscriptionSku();
    map[Key::ActiveSubscriptionPeriod] = Typed::IntToParameterString(app.ActiveSubscriptionPeriod());
    map[Key::AppVersion] = app.AppVersion();
    map[Key::AppLocale] = app.AppLocale();
    map[Key::IsLoggedIn] = Typed::BooleanToParameterString(app.IsLoggedIn());
    map[Key::CreatedAt] = app.CreatedAt();
    map[Key::UserGroup] = app.UserGroup();
    map[Key::SubscriptionStatus] = app.SubscriptionStatus();
    map[Key::ProgressionLevel] = Typed::IntToParameterString(app.ProgressionLevel());
    map[Key::NumberOfFriendsInRoom] = Typed::IntToParameterString(app.NumberOfFriendsInRoom());
}

// These nine keys are disjoint from the sixteen of WriteApp, so only custom parameters can collide
// with them.
void WritePlatform(const AnalyticsPlatformInfo& platform, ParameterMap& map) {
    map[Key::Timezone] = platform.TimeZone();
    map[Key::Manufacturer] = platform.Manufacturer();
    map[Key::SystemLocale] = platform.SystemLocale();
    map[Key::Platform] = platform.Platform();
    map[Key::SystemOSName] = platform.SystemOsName();
    map[Key::SystemOSVersion] = platform.SystemOsVersion();
    map[Key::InternetStatus] = platform.InternetStatus();
    map[Key::DeviceType] = platform.DeviceType();
    map[Key::DeviceId] = platform.DeviceId();
}

}  // namespace

void DefaultParametersProvider::Init(std::shared_ptr<IAnalyticsAppInfoProvider> appInfoProvider,
                                     std::shared_ptr<IAnalyticsPlatformInfoProvider> platformInfoProvider) {
    _appInfoProvider = std::move(appInfoProvider);
    _platformInfoProvider = std::move(platformInfoProvider);
}

ParameterMap DefaultParametersProvider::GetDefaultParameters() {
    if (_appInfoProvider == nullptr || _platformInfoProvider == nullptr) {
        throw std::logic_error("default parameters asked for before the providers were given");
    }
    // The local shared_ptrs keep both records alive until the map is filled, even if a provider
    // replaces its record meanwhile.
    std::shared_ptr<AnalyticsAppInfo> app = _appInfoProvider->GetAppInfo();
    std::shared_ptr<const AnalyticsPlatformInfo> platform = _platformInfoProvider->GetPlatformInfo();
    if (app == nullptr || platform == nullptr) {
        throw std::logic_error("default parameters asked for while an information record is missing");
    }
    ParameterMap map;
    WriteApp(*app, map);
    // operator[] overwrites, so a custom "userId" replaces the app's value, and a key not yet
    // present is added.
    for (const auto& [key, value] : app->CustomDefaultParameters()) {
        map[key] = value;
    }
    // Must stay after the custom loop: a custom "deviceId" is replaced here by the device's own.
    WritePlatform(*platform, map);
    return map;
}

// Unlike GetDefaultParameters, this does not throw before Init: it gives an empty table.
RevisionTable DefaultParametersProvider::GetDefaultEventsRevision() {
    if (_appInfoProvider == nullptr) {
        return {};
    }
    return _appInfoProvider->GetDefaultEventsRevision();
}

}  // namespace analytics
