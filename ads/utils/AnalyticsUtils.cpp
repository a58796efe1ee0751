/*
 * Lowercases a class name and searches it for known words; the first hit in table order decides
 * the short name, and no hit gives "unknown".
 */
#include "ads/utils/AnalyticsUtils.h"

#include <algorithm>
#include <array>
#include <cctype>  // std::tolower
#include <utility>

namespace ads {

std::string AnalyticsUtils::AdNetworkNameFromClass(std::string_view className) {
    // Word and reported name can differ: "GoogleMobileAdsClient" contains "mobileads" once
    // lowercased and yields "admob".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kWords{{
        {"kidoz", "kidoz"},
        {"vungle", "vungle"},
        {"applovin", "applovin"},
        {"ironsource", "ironsource"},
        {"facebook", "facebook"},
        {"chartboost", "chartboost"},
        {"mobileads", "admob"},
        {"admob", "admob"},
    }};
    std::string lower(className);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [word, name] : kWords) {
        if (lower.find(word) != std::string::npos) {
            return std::string(name);
        }
    }
    return "unknown";
}

}  // namespace ads
