/*
 * Supplies the default parameters of events, along with the loggers, the revision table and the
 * user id. Init makes the app and device records, and SetUserSession stores the user in a session
 * shared by the process. GetDefaultParameters then refreshes a kept map from the records and the
 * session and returns a copy. The map is kept between calls so that just the changed values are
 * written, and a count of keys tells when it must be rebuilt. While a record is missing, its keys
 * are left out.
 */
#include "analytics/game/AnalyticsLoggerProvider.h"

#include <algorithm>  // copy
#include <charconv>   // to_chars
#include <mutex>
#include <string_view>

#include "analytics/AnalyticsAppInfo.h"
#include "analytics/AnalyticsPlatformInfo.h"
#include "analytics/EventDefaultParametersName.h"
#include "analytics/ParameterNodes.h"
#include "analytics/game/FirebaseAnalyticsLogger.h"
#include "analytics/game/FirebaseManager.h"
#include "analytics/plugins/OstrelDeviceInfo.h"
#include "analytics/plugins/OstrelLogger.h"
#include "billing/ZtCoreBillingManager.h"
#include "engine/bridge/JavaClass.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "foundation/utils/DeviceInfoUtils.h"

namespace game {
namespace {

using Key = analytics::EventDefaultParametersName;

constexpr const char* kUserGroup = "local";
// This and the next count must equal the number of app keys and device keys that RefreshDefaults
// writes. If a key were added there without raising its count, the size check at the end would
// never match and the refresh would keep calling itself.
constexpr std::size_t kAppKeyCount = 13;
constexpr std::size_t kPlatformKeyCount = 9;

// The keys as texts made once, so looking them up makes no text per event.
struct DefaultKeys {
    const std::string currentScreen = Key::CurrentScreen;
    const std::string previousScreen = Key::PreviousScreen;
    const std::string sourceAppMarket = Key::SourceAppMarket;
    const std::string userId = Key::UserId;
    const std::string cumulativePurchases = Key::CumulativePurchases;
    const std::string mediaNetwork = Key::MediaNetwork;
    const std::string activeSubscriptionSku = Key::ActiveSubscriptionSku;
    const std::string activeSubscriptionPeriod = Key::ActiveSubscriptionPeriod;
    const std::string appVersion = Key::AppVersion;
    const std::string appLocale = Key::AppLocale;
    const std::string isLoggedIn = Key::IsLoggedIn;
    const std::string createdAt = Key::CreatedAt;
    const std::string userGroup = Key::UserGroup;
    const std::string timezone = Key::Timezone;
    const std::string manufacturer = Key::Manufacturer;
    const std::string systemLocale = Key::SystemLocale;
    const std::string platform = Key::Platform;
    const std::string systemOsName = Key::SystemOSName;
    const std::string systemOsVersion = Key::SystemOSVersion;
    const std::string internetStatus = Key::InternetStatus;
    const std::string deviceType = Key::DeviceType;
    const std::string deviceId = Key::DeviceId;
};

// Built once on the first call, even if several threads arrive together, and read-only after that.
const DefaultKeys& Keys() {
    static const DefaultKeys keys;
    return keys;
}

// One of the keys the app and device records write (a custom parameter of such a key adds no
// key of its own).
bool IsFixedKey(const std::string& key) {
    // The list must hold each key of DefaultKeys. One left out would be counted twice when a
    // custom parameter uses it, and the count in RefreshDefaults would then be above the size of
    // the map.
    const DefaultKeys& k = Keys();
    for (const std::string* fixed :
         {&k.currentScreen, &k.previousScreen, &k.sourceAppMarket, &k.userId, &k.cumulativePurchases, &k.mediaNetwork,
          &k.activeSubscriptionSku, &k.activeSubscriptionPeriod, &k.appVersion, &k.appLocale, &k.isLoggedIn,
          &k.createdAt, &k.userGroup, &k.timezone, &k.manufacturer, &k.systemLocale, &k.platform, &k.systemOsName,
          &k.systemOsVersion, &k.internetStatus, &k.deviceType, &k.deviceId}) {
        if (key == *fixed) {
            return true;
        }
    }
    return false;
}

// The typed texts of AnalyticsExtensions, written into a buffer instead of a new text.
class TypedText {
public:
    // The view points into _text, so it lasts until the next Int call on this object or the
    // object's end. The longest result, Integer:-2147483648, has 8 + 11 = 19 characters and fits
    // the 32.
    std::string_view Int(std::int32_t value) {
        constexpr std::string_view prefix = "Integer:";
        char* end = std::copy(prefix.begin(), prefix.end(), _text);
        end = std::to_chars(end, _text + sizeof(_text), value).ptr;
        return {_text, static_cast<std::size_t>(end - _text)};
    }
    static std::string_view Boolean(bool value) { return value ? "Boolean:True" : "Boolean:False"; }

private:
    char _text[32] = {};
};

// map[key] = value, writing only what differs from what the map holds.
void Write(analytics::ParameterMap& map, const std::string& key, std::string_view value) {
    // lower_bound gives the first key not less than this one, so an absent key shows as the end of
    // the map or as a different key.
    auto at = map.lower_bound(key);
    if (at == map.end() || at->first != key) {
        analytics::ParameterNodes::Set(map, key, std::string(value));
        return;
    }
    // A key can be present without a value. It is given one here, because the comparison below may
    // not read an empty optional.
    if (!at->second) {
        at->second.emplace(value);
    } else if (*at->second != value) {
        // assign can reuse the storage the old text already has, which is why the entry is not
        // replaced.
        at->second->assign(value);
    }
}

// One session serves all providers in the process. The id and the flag are written and read under
// the mutex together, so one user's id is not paired with another's log-in state.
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
    // A record that exists is kept, so a second Init does not replace it. The user id, log-in
    // state, purchase total and user group start with the values given here, and GetAppInfo
    // overwrites them before it returns the record.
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
    // A detail the device does not give becomes an empty text, so its key is still written and the
    // count of device keys holds.
    auto text = [](const std::optional<std::string>& v) { return v.value_or(""); };
    // The texts are told apart by position alone, so their order must follow the constructor of
    // AnalyticsPlatformInfo.
    _platformInfo = std::make_shared<analytics::AnalyticsPlatformInfo>(
        foundation::DeviceInfoUtils::GetDeviceType(), text(device.deviceId), text(device.timezone),
        text(device.manufacturer), text(device.language), text(device.platform), text(device.system),
        text(device.systemVersion));
}

std::shared_ptr<analytics::AnalyticsAppInfo> AnalyticsLoggerProvider::GetAppInfo() {
    if (_appInfo == nullptr) {
        return nullptr;
    }
    {
        std::lock_guard lock(Session().mutex);
        // The lock keeps the session's id from changing between this comparison and the copy.
        if (_appInfo->UserId() != Session().userId) {
            _appInfo->SetUserId(Session().userId);
        }
        _appInfo->SetIsLoggedIn(Session().loggedIn);
    }
    // Asked after the session lock is released, so the billing call does not run while it is held.
    _appInfo->SetCumulativePurchases(billing::ZtCoreBillingManager::CumulativePurchases());
    if (_appInfo->UserGroup() != kUserGroup) {
        _appInfo->SetUserGroup(kUserGroup);
    }
    return _appInfo;
}

analytics::RevisionTable AnalyticsLoggerProvider::GetDefaultEventsRevision() {
    analytics::RevisionTable table;
    // Gives revision 0 to each kind from 0 up to and including CheckoutEvent, except OpenEvent.
    // The loop relies on the kinds being numbered without gaps, and a kind numbered above
    // CheckoutEvent gets no entry unless the bound is moved.
    for (int kind = 0; kind <= static_cast<int>(analytics::DefaultEventsTypes::CheckoutEvent); ++kind) {
        if (kind != static_cast<int>(analytics::DefaultEventsTypes::OpenEvent)) {
            table[static_cast<analytics::DefaultEventsTypes>(kind)] = 0;
        }
    }
    return table;
}

analytics::ParameterMap AnalyticsLoggerProvider::GetDefaultParameters() {
    // Held through the refresh and the copy, since the returned map is made before the guard goes.
    // RefreshDefaults does not lock the map itself and relies on this. The session lock is taken
    // inside this one; SetUserSession takes the session lock alone, so the two are not taken in
    // the opposite order.
    std::lock_guard lock(_defaultsMutex);
    RefreshDefaults();
    return analytics::ParameterNodes::Copy(_defaults);
}

void AnalyticsLoggerProvider::RefreshDefaults() {
    // Written in this order, so a custom parameter replaces an app value of its key and a
    // device value replaces a custom one.
    std::size_t written = 0;
    // This call also brings the record up to date with the session and the purchases, so it must
    // come before the reads below.
    std::shared_ptr<analytics::AnalyticsAppInfo> app = GetAppInfo();
    if (app != nullptr) {
        TypedText number;
        Write(_defaults, Keys().currentScreen, app->CurrentScreen());
        Write(_defaults, Keys().previousScreen, app->PreviousScreen());
        Write(_defaults, Keys().sourceAppMarket, app->SourceAppMarket());
        Write(_defaults, Keys().userId, app->UserId());
        // The buffer in number is used again for the subscription period. That works because Write
        // has stored its own copy of the text by then.
        Write(_defaults, Keys().cumulativePurchases, number.Int(app->CumulativePurchases()));
        Write(_defaults, Keys().mediaNetwork, app->MediaNetwork());
        Write(_defaults, Keys().activeSubscriptionSku, app->ActiveSubscriptionSku());
        Write(_defaults, Keys().activeSubscriptionPeriod, number.Int(app->ActiveSubscriptionPeriod()));
        Write(_defaults, Keys().appVersion, app->AppVersion());
        Write(_defaults, Keys().appLocale, app->AppLocale());
        Write(_defaults, Keys().isLoggedIn, TypedText::Boolean(app->IsLoggedIn()));
        Write(_defaults, Keys().createdAt, app->CreatedAt());
        Write(_defaults, Keys().userGroup, app->UserGroup());
        written += kAppKeyCount;
        for (const auto& [key, value] : app->CustomDefaultParameters()) {
            Write(_defaults, key, value);
            // A custom parameter counts just when its key is not a fixed one. With both records
            // present and two custom parameters, one of them using the user group key, the count
            // is 13 + 1 + 9 = 23.
            written += IsFixedKey(key) ? 0 : 1;
        }
    }
    if (_platformInfo != nullptr) {
        Write(_defaults, Keys().timezone, _platformInfo->TimeZone());
        Write(_defaults, Keys().manufacturer, _platformInfo->Manufacturer());
        Write(_defaults, Keys().systemLocale, _platformInfo->SystemLocale());
        Write(_defaults, Keys().platform, _platformInfo->Platform());
        Write(_defaults, Keys().systemOsName, _platformInfo->SystemOsName());
        Write(_defaults, Keys().systemOsVersion, _platformInfo->SystemOsVersion());
        Write(_defaults, Keys().internetStatus, _platformInfo->InternetStatus());
        Write(_defaults, Keys().deviceType, _platformInfo->DeviceType());
        Write(_defaults, Keys().deviceId, _platformInfo->DeviceId());
        written += kPlatformKeyCount;
    }
    // The writes above add or change keys but remove none, so a key that is no longer written
    // makes the map larger than the count. A swap of one custom key for another is caught too: 22
    // fixed keys with the old and the new one make 24, against 23 written.
    if (_defaults.size() != written) {
        // A key is gone (a custom parameter was taken away): build the map again from nothing.
        analytics::ParameterNodes::Recycle(_defaults);
        RefreshDefaults();
    }
}

void AnalyticsLoggerProvider::SetUserSession(std::string userId, bool loggedInWithAccount) {
    // Both values change under one lock and reach the app record at the next GetAppInfo, and so
    // the default parameters at their next refresh.
    std::lock_guard lock(Session().mutex);
    Session().userId = std::move(userId);
    Session().loggedIn = loggedInWithAccount;
}

void AnalyticsLoggerProvider::SetUserId(const std::string& userID) {
    // A std::exception from the Java call ends as a warning in the log, so OstrelLoggerAndroid
    // below still gets the id. The session is left alone here: the user id among the default
    // parameters comes from SetUserSession.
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
