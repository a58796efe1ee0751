#pragma once
// The runner a mission watches during a run: the controller on the track manager's runner object.

#include "engine/scene/SceneObject.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/track/TrackManager.h"

namespace game {

inline CharacterInputController* MissionRunner(const TrackManager& trackManager) {
    engine::SceneObject* runner = trackManager.characterController.Get();
    return runner != nullptr ? runner->GetComponent<CharacterInputController>() : nullptr;
}

}  // namespace game
