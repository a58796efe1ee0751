#pragma once
// What a ray cast reports about the nearest collider it hit.

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point;          // where the ray entered the collider, in world space
    float distance = 0.0f;  // from the ray's origin to `point`
    Ref<Collider> collider;
};

}  // namespace engine
