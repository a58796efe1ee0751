#pragma once
// The desktop stand-in for the phone's deep-link plugin: answers "getUrlSchemeIntent" with the
// link the game was launched with (the --deep-link flag), or an empty text. Registers with the
// engine's native bridge under the Java name the deep-link reader calls.
//
// Install once the engine exists (the bridge forgets its classes when the engine starts).

#include <string>

namespace sdk {

class DeepLinkSdk {
public:
    static constexpr const char* ClassName = "com.hollin.zentari.ztcore.deeplink.UrlSchemePluginNorvikInterface";

    static void Install(std::string launchLink = {});
    static void Uninstall();
    static bool IsInstalled();
};

}  // namespace sdk
