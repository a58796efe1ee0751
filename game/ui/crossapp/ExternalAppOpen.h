#pragma once
// Opens another app of the maker by its Android package through the maker's native opener,
// passing it one launch extra ("FROM_APP" with the app's link); when the app cannot be opened,
// its store page opens instead (the setting "cross_app.store_details_url" + the package). The
// outcome is logged as the analytics event "external_app_open". Each opening makes its own
// plugin object, so overlapping openings share nothing.

#include <map>
#include <memory>
#include <string>

#include "foundation/plugins/PluginAndroid.h"
#include "game/ui/crossapp/CrossAppConfig.h"

namespace game {

class ExternalAppOpenAnalyticsEvent;

class IExternalAppOpenerPlugin {
public:
    virtual ~IExternalAppOpenerPlugin() = default;
    virtual void OpenUrl(const std::string& origin, const std::string& packageName,
                         const std::map<std::string, std::string>& extras, bool onErrorOpenUrlUsingBrowser) = 0;
};

class ExternalAppOpenerPluginAndroid : public foundation::PluginAndroid,
                                       public IExternalAppOpenerPlugin,
                                       public std::enable_shared_from_this<ExternalAppOpenerPluginAndroid> {
public:
    static constexpr const char* JavaPackage = "com.hollin.zentari.ztcore.externalapp";
    static constexpr const char* JavaClass = "ExternalAppOpenerPluginNorvikInterface";
    static constexpr const char* MethodName = "callExternalApp";

    ExternalAppOpenerPluginAndroid() : PluginAndroid(JavaPackage, JavaClass) {}

    void OpenUrl(const std::string& origin, const std::string& packageName,
                 const std::map<std::string, std::string>& extras, bool onErrorOpenUrlUsingBrowser) override;

    // The store's details page of a package.
    static std::string PlayStoreUrl(const std::string& packageName);

private:
    void AppSuccessOpenned(const std::string& message);
    void AppErrorOpenned(const std::string& error);

    bool _onErrorOpenUrlUsingBrowser = true;
    std::string _externalAppPackageName;
    std::shared_ptr<ExternalAppOpenAnalyticsEvent> _analyticsEvent;
};

class ExternalAppOpenerPluginEditor : public IExternalAppOpenerPlugin {
public:
    void OpenUrl(const std::string& origin, const std::string& packageName,
                 const std::map<std::string, std::string>& extras, bool onErrorOpenUrlUsingBrowser) override;
};

class ExternalAppOpennerPluginFactory {
public:
    static std::shared_ptr<IExternalAppOpenerPlugin> Create() {
        return std::make_shared<ExternalAppOpenerPluginAndroid>();
    }
};

class ExternalAppOpen {
public:
    static constexpr const char* FROM_APP_ANDROID_INTENT_KEY = "FROM_APP";

    static void OpenCrossApp(const CrossAppConfig& crossAppConfig, const std::string& origin,
                             const std::string& userId);
};

}  // namespace game
