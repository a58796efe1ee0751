#pragma once
// The desktop stand-in for the maker's app opener on the phone and for the other apps of the
// phone: "callExternalApp" opens the app of a package when that app is "installed"
// (Options().installedPackages) and answers success, else answers an error, so the game opens
// the store page instead. Every opening is recorded with its launch extras.
//
// Install once the engine exists (the bridge forgets its classes when the engine starts).

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sdk {

struct ExternalAppOptions {
    std::set<std::string> installedPackages;
};

struct ExternalAppOpening {
    std::string packageName;
    std::map<std::string, std::string> extras;
    bool opened = false;
};

class ExternalAppSdk {
public:
    static constexpr const char* ClassName =
        "com.hollin.zentari.ztcore.externalapp.ExternalAppOpenerPluginNorvikInterface";

    static void Install(ExternalAppOptions options = {});
    static void Uninstall();
    static bool IsInstalled();
    static ExternalAppOptions& Options();
    static const std::vector<ExternalAppOpening>& Openings();
};

}  // namespace sdk
