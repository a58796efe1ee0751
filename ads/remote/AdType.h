/*
 * Names the ad formats and pairs each one with its text, so that a configured text such as
 * "Banner" can be read as a value.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace ads {

enum class AdType { Rewarded = 0, Interstitial = 1, Banner = 2 };

}  // namespace ads

namespace engine {
template <class E>
struct EnumNames;

template <>
struct EnumNames<ads::AdType> {
    using E = ads::AdType;
    // The size is written out, so a new format needs a larger count here as well as its own pair.
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{
        {{E::Rewarded, "Rewarded"}, {E::Interstitial, "Interstitial"}, {E::Banner, "Banner"}}};
};
}  // namespace engine
