#pragma once
// One ad unit of the ad network: its unit ids per platform and its format.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Asset.h"

namespace ads {

class AdConfig : public engine::Asset {
public:
    // Interstitial is 0, so a record whose type was never set reads Interstitial.
    enum class AdPlacementType { Interstitial = 0, Banner = 1, Rewarded = 2, Unknown = 3 };
    enum class BannerAdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

    AdConfig() = default;
    AdConfig(std::string adIdIos, std::string adIdAndroid, AdPlacementType adType)
        : _adIdIos(std::move(adIdIos)), _adIdAndroid(std::move(adIdAndroid)), _adType(adType) {}

    // The Android id on every platform: the phone build is the target.
    const std::string& AdId() const { return _adIdAndroid; }
    AdPlacementType AdType() const { return _adType; }

    static void RegisterType();

private:
    std::string _adIdIos;
    std::string _adIdAndroid;
    AdPlacementType _adType = AdPlacementType::Interstitial;
};

}  // namespace ads

namespace engine {
template <class E>
struct EnumNames;

template <>
struct EnumNames<ads::AdConfig::AdPlacementType> {
    using E = ads::AdConfig::AdPlacementType;
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{
        {{E::Interstitial, "Interstitial"}, {E::Banner, "Banner"}, {E::Rewarded, "Rewarded"}, {E::Unknown, "Unknown"}}};
};

template <>
struct EnumNames<ads::AdConfig::BannerAdPosition> {
    using E = ads::AdConfig::BannerAdPosition;
    static constexpr std::array<std::pair<E, std::string_view>, 7> values{{{E::Top, "Top"},
                                                                           {E::Bottom, "Bottom"},
                                                                           {E::TopLeft, "TopLeft"},
                                                                           {E::TopRight, "TopRight"},
                                                                           {E::BottomLeft, "BottomLeft"},
                                                                           {E::BottomRight, "BottomRight"},
                                                                           {E::Center, "Center"}}};
};
}  // namespace engine
