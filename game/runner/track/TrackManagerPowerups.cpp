// The power-up pickups of the track: the one place the generator reaches into the power-up
// catalogue.

#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace game {

// Until the catalogue is part of the game there is nothing to draw from, so no power-up is
// placed. With it: draw a template uniformly from its `consumbales`; one that cannot be
// spawned places nothing (NotPlaced); otherwise m_TimeSincePowerup = 0, then instantiate it
// under the address equal to the template object's name at the pose, wait, and parent it
// under the segment keeping its world placement (Placed), or log "Unable to load consumable
// {0}." with that name (Failed).
engine::Task<TrackManager::PickupResult> TrackManager::SpawnPowerup(engine::Ref<TrackSegment> /*segment*/,
                                                                    engine::Vector3 /*position*/,
                                                                    engine::Quaternion /*rotation*/) {
    co_return PickupResult::NotPlaced;
}

}  // namespace game
