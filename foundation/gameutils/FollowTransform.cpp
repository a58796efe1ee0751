/*
 * Copies the target's position plus the offset onto its own transform in the late update.
 */
#include "foundation/gameutils/FollowTransform.h"

#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"

namespace foundation {

void FollowTransform::LateUpdate() {
    // Without a target the object stays where it was last put.
    if (engine::Transform* target = _target.Get()) {
        GetTransform().SetPosition(target->Position() + _offset);
    }
}

void FollowTransform::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<FollowTransform>("FollowTransform")
        .Field("_target", &FollowTransform::_target)
        .Field("_offset", &FollowTransform::_offset);
}

}  // namespace foundation
