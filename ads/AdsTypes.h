#pragma once

namespace ads {

// Registers the ad framework's components and data assets with the type registry.
void RegisterAdsTypes();

}  // namespace ads
