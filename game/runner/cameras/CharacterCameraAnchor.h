#pragma once
// CharacterCameraAnchor: the point the lane cameras follow. It keeps the target's x and z but
// its own height, which the controller raises while the runner flies.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class CharacterCameraAnchor : public engine::Component {
public:
    void OverridePositionY(float posY) { _positionY = posY; }
    float PositionY() const { return _positionY; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    // After every Update, so it sees where the runner moved to this frame.
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _target;
    float _positionY = 0.0f;
};

}  // namespace game
