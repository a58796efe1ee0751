#include "foundation/gameutils/FollowTransform.h"

#include "engine/scene/Transform.h"

namespace foundation {

void FollowTransform::LateUpdate() {
    if (engine::Transform* target = _target.Get()) {
        GetTransform().SetPosition(target->Position() + _offset);
    }
}

}  // namespace foundation
