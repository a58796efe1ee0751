#pragma once
// BoxCollider: a box of `size`, centred on `center`, both in the object's local space.

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) {
        _center = center;
        ShapeChanged();
    }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) {
        _size = size;
        ShapeChanged();
    }

    PhysicsShape WorldShape() const override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    Vector3 _center;
    Vector3 _size = Vector3::One();
};

}  // namespace engine
