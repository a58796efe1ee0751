#pragma once
// UrlSchemeManager: the link the game was launched with (from the phone's deep-link plugin; on
// desktop the --deep-link flag) and what its query asks: open a web page ("trigger=openUrl"
// with "urlToOpen"), note the sister app that opened the game ("app"), the user id that app
// passes and whether the link asks for a sign-out ("action=ForceLogout").
//
// A link is outside input. "urlToOpen" opens only an https page of a host on the setting
// "deep_links.allowed_hosts" (comma-separated); anything else is logged and dropped. The user
// id and the sign-out request are claims of whoever made the link: nothing here acts on them,
// and a caller must have the signed-in session confirm them (the same user, an order the
// session itself issued) before taking either as an identity or an order.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/plugins/PluginAndroid.h"

namespace game {

enum class OpenFromApps : int { noApp = 0, zentari = 1, Quillmoor = 2, ZTQM = 3 };

class IUrlSchemePlugin {
public:
    virtual ~IUrlSchemePlugin() = default;
    // The launch link; empty when there is none.
    virtual std::string GetLastUrlSchemeUsed() = 0;
};

class UrlSchemePluginAndroid : public foundation::PluginAndroid, public IUrlSchemePlugin {
public:
    static constexpr const char* JavaPackage = "com.hollin.zentari.ztcore.deeplink";
    static constexpr const char* JavaClass = "UrlSchemePluginNorvikInterface";

    UrlSchemePluginAndroid() : PluginAndroid(JavaPackage, JavaClass) {}
    std::string GetLastUrlSchemeUsed() override { return CallStaticMethod<std::string>("getUrlSchemeIntent"); }
};

class UrlSchemePluginEditor : public IUrlSchemePlugin {
public:
    std::string GetLastUrlSchemeUsed() override { return {}; }
};

class UrlSchemePluginFactory {
public:
    static std::unique_ptr<IUrlSchemePlugin> CreateUrlSchemePlugin() {
        return std::make_unique<UrlSchemePluginAndroid>();
    }
};

class UrlSchemeManager {
public:
    enum class Trigger : int { notification = 0, fromApp = 1, openUrl = 2, unknown = 3 };
    enum class Action : int { ForceLogout = 0, None = 1 };
    using Parameters = std::map<std::string, std::string>;

    static constexpr const char* TRIGGER_KEY = "trigger";
    static constexpr const char* APP_KEY = "app";
    static constexpr const char* QUILLMOOR_APP_NAME = "quillmoor";
    static constexpr const char* QUILLMOOR_USER_ID = "userId";
    static constexpr const char* URL_TO_OPEN_NAME = "urlToOpen";
    static constexpr const char* ACTION_KEY = "action";

    static void ResolveUrlSchemeIfAvailable();
    // Throws std::invalid_argument for a link that is not an absolute URI; nothing is done then.
    static void ResolveUrlSchemeQueryParameters(const std::string& lastReceivedUrlScheme);
    static void ProcessFromAppUrl(const Parameters& queryParameters);
    static void ProcessOpenUrl(const Parameters& queryParameters);
    static void LogOpenAppEvent(const std::string& origin);

    // These never fail: every error gives none (false).
    static std::optional<Parameters> UrlQueryParameters();
    // The id the sister app claims, not checked by anyone: see the class comment.
    static std::optional<std::string> GetQuillmoorOpenUserId();
    // Whether the link asks for a sign-out; an ask, not an order: see the class comment.
    static bool NeedToForceLogout();

    // Whether a web address may be opened from a link: https, no user part, an allowed host.
    static bool IsAllowedUrlToOpen(const std::string& url);

    static OpenFromApps App() { return _app; }
    static bool HasLoggedAppOpenedEventOnce() { return _hasLoggedAppOpenedEventOnce; }
    static void Reset();

private:
    static inline OpenFromApps _app = OpenFromApps::noApp;
    static inline bool _hasLoggedAppOpenedEventOnce = false;
};

}  // namespace game
