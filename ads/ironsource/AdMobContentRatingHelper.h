/*
 * Static lookups only, with no state to set up: pick the age table for a platform, then turn the
 * chosen rating into its label.
 */
#pragma once
// Maximum ad content ratings by the user's age, per platform.

#include <map>
#include <string>

namespace ads {

enum class AdPlatform { Android, IOS };

class AdMobContentRatingHelper {
public:
    // The numbers set the order of the maps keyed by rating, strictest last; renumbering would
    // change the order in which they are walked.
    enum class AdMobContentRating { MA = 0, T = 1, PG = 2, G = 3 };

    static const std::map<AdMobContentRating, int>& ContentRatingToAgeMapAndroid();
    static const std::map<AdMobContentRating, int>& ContentRatingToAgeMapIos();
    static const std::map<AdMobContentRating, std::string>& ContentRatingToLabelMap();

    static const std::map<AdMobContentRating, int>& GetCurrentPlatformAgeMap(AdPlatform platform);
    static const std::string& GetContentRatingLabel(AdMobContentRating rating);
};

}  // namespace ads
