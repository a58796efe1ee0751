/*
 * Holds the app keys and ad unit lists as an engine asset: RegisterType ties the fields to names,
 * and const accessors read them.
 */
#pragma once
// The mediation SDK's settings: app keys and ad unit lists. Only the Android key is read.

#include <memory>
#include <string>
#include <vector>

#include "ads/config/AdConfig.h"
#include "engine/assets/Asset.h"

namespace ads {

class IronSourceSdkInitConfig : public engine::Asset {
public:
    IronSourceSdkInitConfig() = default;
    // Sets only the Android key; the iOS key and the lists stay empty.
    explicit IronSourceSdkInitConfig(std::string androidAppKey) : _androidAppKey(std::move(androidAppKey)) {}

    // Returns the list itself, not a copy, so the reference is good only while the asset lives.
    const std::vector<std::shared_ptr<AdConfig>>& RewardedPlacementConfigs() const { return _rewardedConfigs; }
    const std::vector<std::shared_ptr<AdConfig>>& InterstitialPlacementConfigs() const { return _interstitialConfigs; }
    const std::string& SdkKey() const { return _androidAppKey; }

    // Separate from _mediatedNetworks: nothing in this class fills one from the other.
    std::vector<std::shared_ptr<AdConfig>> MediatedNetworksFiltered;

    static void RegisterType();

private:
    std::string _androidAppKey;
    std::string _iosAppKey;
    std::vector<std::shared_ptr<AdConfig>> _rewardedConfigs;
    std::vector<std::shared_ptr<AdConfig>> _interstitialConfigs;
    std::vector<std::shared_ptr<AdConfig>> _mediatedNetworks;
};

}  // namespace ads
