#pragma once

namespace game {

// Registers the game's ad components: the ads manager and the example and test ad scenes.
void RegisterAdsGameTypes();

}  // namespace game
