#pragma once
// Keeps its object at a target's world position plus an offset; rotation and scale are left
// alone. Runs after the frame's movement, so it never trails the target by a frame.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace foundation {

class FollowTransform : public engine::Component {
public:
    void SetTarget(engine::Transform* target) { _target = target; }

    engine::Ref<engine::Transform> _target;
    engine::Vector3 _offset;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void LateUpdate() override;
};

}  // namespace foundation
