/*
 * Opens another app on the device and falls back to its store page when that fails. OpenCrossApp
 * builds a link from the config and hands it to a plugin as an intent extra; the Android plugin
 * passes it to Java, and one of two callbacks later reports the outcome to analytics. The editor
 * plugin only logs the request.
 */
#include "game/ui/crossapp/ExternalAppOpen.h"

#include <exception>

#include "analytics/AnalyticsManager.h"
#include "analytics/game/ExternalAppOpenAnalyticsEvent.h"
#include "engine/bridge/JavaLocalRef.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/types/TypeRegistry.h"
#include "services/localization/game/CompositeFormat.h"

namespace game {
namespace {

// JNI descriptor of java.util.Map.put: two Object arguments and an Object result. It has to match
// exactly for the method to be found.
constexpr const char* kPutSignature = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";

}  // namespace

void CrossAppConfig::RegisterType() {
    engine::TypeBuilder<CrossAppConfig>("CrossAppConfig")
        .Field("_crossAppId", &CrossAppConfig::_crossAppId)
        .Field("_appUrlScheme", &CrossAppConfig::_appUrlScheme)
        .Field("_appPackage", &CrossAppConfig::_appPackage)
        .Field("_appName", &CrossAppConfig::_appName);
}

// The URL scheme is a format string with the user id as its sole argument. If formatting throws,
// the raw scheme is sent instead, so a malformed config still opens the app.
void ExternalAppOpen::OpenCrossApp(const CrossAppConfig& crossAppConfig, const std::string& origin,
                                   const std::string& userId) {
    std::string link;
    try {
        link = CompositeFormat::Format(crossAppConfig.AppUrlScheme(), {userId});
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The link of ") + crossAppConfig.AppName() + " is not a format: " + e.what(),
                             "ExternalAppOpen");
        link = crossAppConfig.AppUrlScheme();
    }
    std::map<std::string, std::string> extras{{FROM_APP_ANDROID_INTENT_KEY, link}};
    ExternalAppOpennerPluginFactory::Create()->OpenUrl(origin, crossAppConfig.AppPackage(), extras, false);
}

std::string ExternalAppOpenerPluginAndroid::PlayStoreUrl(const std::string& packageName) {
    return engine::Settings::GetString("cross_app.store_details_url", "") + packageName;
}

// The plugin must be owned by a shared_ptr, as shared_from_this() requires. Package name and
// analytics event are kept in fields for the callbacks, so an instance tracks one opening at a
// time and both must be set before the Java call.
void ExternalAppOpenerPluginAndroid::OpenUrl(const std::string& origin, const std::string& packageName,
                                             const std::map<std::string, std::string>& extras,
                                             bool onErrorOpenUrlUsingBrowser) {
    _externalAppPackageName = packageName;
    _onErrorOpenUrlUsingBrowser = onErrorOpenUrlUsingBrowser;
    _analyticsEvent = std::make_shared<ExternalAppOpenAnalyticsEvent>(origin, packageName);
    engine::JavaLocalRef map(engine::NativeBridge::NewObject("java.util.HashMap"));
    for (const auto& [key, value] : extras) {
        // Empty keys and values are replaced by marker words, so the receiving side sees
        // "EmptyValue" rather than an empty link.
        engine::NativeBridge::CallMethod(
            map.Get(), "put", kPutSignature,
            {key.empty() ? std::string("EmptyKey") : key, value.empty() ? std::string("EmptyValue") : value});
    }
    // The answer keeps this plugin alive until it comes.
    std::shared_ptr<ExternalAppOpenerPluginAndroid> self = shared_from_this();
    CallAsyncStaticMethod(
        MethodName, [self](const std::string& message) { self->AppSuccessOpenned(message); },
        [self](const std::string& error) { self->AppErrorOpenned(error); }, {packageName, map.Get()});
}

void ExternalAppOpenerPluginAndroid::AppSuccessOpenned(const std::string& /*message*/) {
    _analyticsEvent->SetOpenType("app");
    _analyticsEvent->Finish();
    analytics::AnalyticsManager::Instance().LogEvent(_analyticsEvent);
}

// The failure is logged to analytics as a "store" opening before the store page is opened. The URL
// is the configured address with the package name appended, so that address must end where the
// name belongs, as in "details?id=".
void ExternalAppOpenerPluginAndroid::AppErrorOpenned(const std::string& error) {
    engine::Log::Warning("Failed to Open URL: " + error, "ExternalAppOpenerPluginAndroid");
    _analyticsEvent->SetOpenType("store");
    _analyticsEvent->Finish();
    analytics::AnalyticsManager::Instance().LogEvent(_analyticsEvent);
    engine::Application::OpenURL(PlayStoreUrl(_externalAppPackageName));
}

void ExternalAppOpenerPluginEditor::OpenUrl(const std::string& origin, const std::string& packageName,
                                            const std::map<std::string, std::string>& /*extras*/,
                                            bool /*onErrorOpenUrlUsingBrowser*/) {
    engine::Log::Info("origin: " + origin + " app: " + packageName, "ExternalAppOpenerPluginEditor");
}

}  // namespace game
