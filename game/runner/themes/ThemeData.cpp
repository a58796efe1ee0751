/*
 * Ties the keys of a theme's data to the ThemeData members that receive them.
 */
#include "game/runner/themes/ThemeData.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void ThemeData::RegisterType() {
    using engine::TypeBuilder;
    // The string is the key and the pointer is its target. A member can be renamed without
    // touching the data, but a changed string no longer matches what existing theme data was
    // written under.
    TypeBuilder<ThemeData>("ThemeData")
        .Field("themeName", &ThemeData::themeName)
        .Field("cost", &ThemeData::cost)
        .Field("premiumCost", &ThemeData::premiumCost)
        .Field("themeIcon", &ThemeData::themeIcon)
        .Field("zones", &ThemeData::zones)
        .Field("collectiblePrefab", &ThemeData::collectiblePrefab)
        .Field("premiumCollectible", &ThemeData::premiumCollectible)
        .Field("cloudPrefabs", &ThemeData::cloudPrefabs)
        .Field("cloudMinimumDistance", &ThemeData::cloudMinimumDistance)
        .Field("cloudSpread", &ThemeData::cloudSpread)
        .Field("cloudNumber", &ThemeData::cloudNumber)
        .Field("skyMesh", &ThemeData::skyMesh)
        .Field("UIGroundMesh", &ThemeData::UIGroundMesh)
        .Field("fogColor", &ThemeData::fogColor);
}

}  // namespace game
