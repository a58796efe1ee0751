/*
 * Builds the anchor's position each late frame from the target's x and z and the stored height, so
 * the target's own height never reaches the cameras.
 */
#include "game/runner/cameras/CharacterCameraAnchor.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void CharacterCameraAnchor::LateUpdate() {
    // Without a target the anchor stays where it is.
    if (!_target) {
        return;
    }
    engine::Vector3 target = _target->Position();
    GetTransform().SetPosition({target.x, _positionY, target.z});
}

void CharacterCameraAnchor::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<CharacterCameraAnchor>("CharacterCameraAnchor")
        .Field("_target", &CharacterCameraAnchor::_target)
        .Field("_positionY", &CharacterCameraAnchor::_positionY);
}

}  // namespace game
