/*
 * Answers a Java call with the launch link captured when Install ran. One process-wide flag
 * records the registration, so Uninstall does nothing without an earlier Install, and a second
 * Uninstall in a row has no effect.
 */
#include "sdk/deeplink/DeepLinkSdk.h"

#include <memory>
#include <utility>

#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"

namespace sdk {
namespace {

bool& Installed() {
    static bool installed = false;
    return installed;
}

}  // namespace

void DeepLinkSdk::Install(std::string launchLink) {
    engine::JavaClassDefinition plugin;
    plugin.StaticMethod("getUrlSchemeIntent", [link = std::move(launchLink)](const engine::JavaArgs&) { return link; });
    engine::NativeBridge::RegisterJavaClass(ClassName, std::move(plugin));
    Installed() = true;
}

void DeepLinkSdk::Uninstall() {
    if (Installed()) {
        engine::NativeBridge::UnregisterJavaClass(ClassName);
        Installed() = false;
    }
}

bool DeepLinkSdk::IsInstalled() {
    return Installed();
}

}  // namespace sdk
