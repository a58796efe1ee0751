#pragma once
// CrossAppConfig: another app of the maker, as a data asset: its id, the link format that opens
// it ({0} is a user id), its Android package and its display name.

#include <string>

#include "engine/assets/Asset.h"

namespace game {

class CrossAppConfig : public engine::Asset {
public:
    const std::string& CrossAppId() const { return _crossAppId; }
    const std::string& AppUrlScheme() const { return _appUrlScheme; }
    const std::string& AppPackage() const { return _appPackage; }
    const std::string& AppName() const { return _appName; }

    // Asset data.
    std::string _crossAppId;
    std::string _appUrlScheme;
    std::string _appPackage;
    std::string _appName;

    // Registers the name and fields asset data uses.
    static void RegisterType();
};

}  // namespace game
