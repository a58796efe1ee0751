/*
 * Holds fixed tables that tie each content rating to an age and to a text label. The age table
 * depends on the platform and the label does not. The tables are built on first use and returned
 * by reference, so callers get no copy.
 */
#include "ads/ironsource/AdMobContentRatingHelper.h"

namespace ads {

using Rating = AdMobContentRatingHelper::AdMobContentRating;

const std::map<Rating, int>& AdMobContentRatingHelper::ContentRatingToAgeMapAndroid() {
    // A map is ordered by its key, and MA has the lowest value, so walking it meets the ages from
    // high to low: 16, 12, 7, 3.
    static const std::map<Rating, int> map{{Rating::MA, 16}, {Rating::T, 12}, {Rating::PG, 7}, {Rating::G, 3}};
    return map;
}

const std::map<Rating, int>& AdMobContentRatingHelper::ContentRatingToAgeMapIos() {
    // Only T has the same age, 12, as on Android.
    static const std::map<Rating, int> map{{Rating::MA, 17}, {Rating::T, 12}, {Rating::PG, 9}, {Rating::G, 4}};
    return map;
}

const std::map<Rating, std::string>& AdMobContentRatingHelper::ContentRatingToLabelMap() {
    static const std::map<Rating, std::string> map{{Rating::MA, "MAX_AD_CONTENT_RATING_MA"},
                                                   {Rating::T, "MAX_AD_CONTENT_RATING_T"},
                                                   {Rating::PG, "MAX_AD_CONTENT_RATING_PG"},
                                                   {Rating::G, "MAX_AD_CONTENT_RATING_G"}};
    return map;
}

const std::map<Rating, int>& AdMobContentRatingHelper::GetCurrentPlatformAgeMap(AdPlatform platform) {
    // Any value other than IOS gets the Android ages, so a new platform would fall under them
    // unless handled here.
    return platform == AdPlatform::IOS ? ContentRatingToAgeMapIos() : ContentRatingToAgeMapAndroid();
}

const std::string& AdMobContentRatingHelper::GetContentRatingLabel(Rating rating) {
    // at throws std::out_of_range for a rating without a label, so a new rating needs a row in the
    // label map.
    return ContentRatingToLabelMap().at(rating);
}

}  // namespace ads
