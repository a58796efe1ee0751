#include "game/runner/cameras/CharacterCameraAnchor.h"

namespace game {

void CharacterCameraAnchor::LateUpdate() {
    if (!_target) {
        return;
    }
    engine::Vector3 target = _target->Position();
    GetTransform().SetPosition({target.x, _positionY, target.z});
}

}  // namespace game
