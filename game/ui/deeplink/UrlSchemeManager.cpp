/*
 * Reads the launch link, cuts its query into parameters and acts on the trigger they name. The
 * resolving path changes the static state or opens a page, and lets a parse error reach its
 * caller. The query functions go through UrlQueryParameters instead, which turns errors into an
 * empty result and changes nothing. The link is not stored here: both paths ask the plugin for it
 * again on each call.
 */
#include "game/ui/deeplink/UrlSchemeManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/ui/deeplink/UriExtensions.h"

namespace game {
namespace {

constexpr const char* kTag = "UrlSchemeManager";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An absent key gives nullopt, while a key with an empty value gives an empty string; callers rely
// on the difference.
std::optional<std::string> Value(const UrlSchemeManager::Parameters& parameters, const char* key) {
    auto it = parameters.find(key);
    return it != parameters.end() ? std::optional<std::string>(it->second) : std::nullopt;
}

// Names are matched exactly, as the link spells them.
UrlSchemeManager::Trigger TriggerOf(const std::optional<std::string>& name) {
    // An empty optional equals no string, so a missing trigger falls through to unknown.
    if (name == "notification") {
        return UrlSchemeManager::Trigger::notification;
    }
    if (name == "fromApp") {
        return UrlSchemeManager::Trigger::fromApp;
    }
    if (name == "openUrl") {
        return UrlSchemeManager::Trigger::openUrl;
    }
    return UrlSchemeManager::Trigger::unknown;
}

std::string LaunchLink() {
    return UrlSchemePluginFactory::CreateUrlSchemePlugin()->GetLastUrlSchemeUsed();
}

}  // namespace

void UrlSchemeManager::Reset() {
    _app = OpenFromApps::noApp;
    _hasLoggedAppOpenedEventOnce = false;
}

void UrlSchemeManager::ResolveUrlSchemeIfAvailable() {
    std::string link = LaunchLink();
    if (!link.empty()) {
        ResolveUrlSchemeQueryParameters(link);
        return;
    }
    // Without a link there is no opening app to wait for, so the flag is set at once.
    _hasLoggedAppOpenedEventOnce = true;
}

void UrlSchemeManager::ResolveUrlSchemeQueryParameters(const std::string& lastReceivedUrlScheme) {
    // Parsing comes before any change of state, so a throw leaves the app and the flag as they
    // were.
    Parameters parameters = UriExtensions::QueryParameters(Uri::Parse(lastReceivedUrlScheme));
    // A trigger that is present decides alone, even an unknown one:
    // "trigger=FromApp&app=quillmoor" does nothing. The app key counts by itself only when there
    // is no trigger.
    if (auto trigger = Value(parameters, TRIGGER_KEY)) {
        switch (TriggerOf(trigger)) {
            case Trigger::openUrl:
                ProcessOpenUrl(parameters);
                break;
            case Trigger::fromApp:
                ProcessFromAppUrl(parameters);
                break;
            default:
                break;
        }
        return;
    }
    if (parameters.contains(APP_KEY)) {
        ProcessFromAppUrl(parameters);
    }
}

void UrlSchemeManager::ProcessFromAppUrl(const Parameters& queryParameters) {
    // The app is overwritten each time, so a missing or different name takes an earlier Quillmoor
    // back to noApp.
    _app = Value(queryParameters, APP_KEY) == QUILLMOOR_APP_NAME ? OpenFromApps::Quillmoor : OpenFromApps::noApp;
    LogOpenAppEvent(_app == OpenFromApps::Quillmoor ? QUILLMOOR_APP_NAME : "");
}

void UrlSchemeManager::ProcessOpenUrl(const Parameters& queryParameters) {
    std::optional<std::string> url = Value(queryParameters, URL_TO_OPEN_NAME);
    // A missing or empty address ends quietly; only a refused one is logged.
    if (!url || url->empty()) {
        return;
    }
    if (!IsAllowedUrlToOpen(*url)) {
        engine::Log::Warning("A link asked to open a page that is not allowed: " + *url, kTag);
        return;
    }
    engine::Application::OpenURL(*url);
}

void UrlSchemeManager::LogOpenAppEvent(const std::string& /*origin*/) {
    _hasLoggedAppOpenedEventOnce = true;
}

bool UrlSchemeManager::IsAllowedUrlToOpen(const std::string& url) {
    Uri uri;
    try {
        uri = Uri::Parse(url);
    } catch (const std::invalid_argument&) {
        return false;
    }
    // Parse has already lowered the scheme. An "@" would make the text before it a user part and
    // the text after it the real host, and some readers take a backslash for a slash, so either
    // one refuses the address.
    if (uri.scheme != "https" || uri.authority.empty() || uri.authority.find('@') != std::string::npos ||
        url.find('\\') != std::string::npos) {
        return false;
    }
    // The port is dropped before comparing: "news.tessaly.example:443" is looked up as
    // "news.tessaly.example".
    std::string host = Lower(uri.authority.substr(0, uri.authority.find(':')));
    // The setting is read on each call, and an empty one allows no host.
    std::istringstream allowed(engine::Settings::GetString("deep_links.allowed_hosts", ""));
    for (std::string entry; std::getline(allowed, entry, ',');) {
        entry.erase(std::remove_if(entry.begin(), entry.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
                    entry.end());
        // The whole host must match, so a subdomain needs its own entry. Empty entries, as from a
        // doubled comma, are skipped.
        if (!entry.empty() && Lower(entry) == host) {
            return true;
        }
    }
    return false;
}

std::optional<UrlSchemeManager::Parameters> UrlSchemeManager::UrlQueryParameters() {
    // The plugin call is inside the try as well, so a failure to fetch the link gives none just
    // like a malformed one.
    try {
        std::string link = LaunchLink();
        if (link.empty()) {
            return std::nullopt;
        }
        return UriExtensions::QueryParameters(Uri::Parse(link));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The launch link cannot be read: ") + e.what(), kTag);
        return std::nullopt;
    }
}

std::optional<std::string> UrlSchemeManager::GetQuillmoorOpenUserId() {
    std::optional<Parameters> parameters = UrlQueryParameters();
    // Stricter than the resolving path: "app=quillmoor&userId=42" without a trigger sets the app
    // there but gives no id here.
    if (!parameters || TriggerOf(Value(*parameters, TRIGGER_KEY)) != Trigger::fromApp ||
        Value(*parameters, APP_KEY) != QUILLMOOR_APP_NAME) {
        return std::nullopt;
    }
    return Value(*parameters, QUILLMOOR_USER_ID);
}

bool UrlSchemeManager::NeedToForceLogout() {
    std::optional<Parameters> parameters = UrlQueryParameters();
    // The action is read whatever the trigger is, and its spelling must match exactly.
    return parameters && Value(*parameters, ACTION_KEY) == "ForceLogout";
}

}  // namespace game
