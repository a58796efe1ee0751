#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

// A collider freed without its OnDestroy (never in a running scene) must not stay listed.
Collider::~Collider() { Physics::Forget(*this); }

const PhysicsShape& Collider::Shape() const {
    const std::uint64_t pose = GetTransform().PoseVersion();
    if (_shapeVersion != pose) {
        _shape = WorldShape();
        _shapeVersion = pose;
    }
    return _shape;
}

void Collider::OnEnable() { Physics::Add(*this); }

// The collider stays alive: the next physics step ends its pairs, so the exits arrive
// at the usual place in the frame.
void Collider::OnDisable() { Physics::Remove(*this); }

// The collider will not exist at the next step: its pairs end now.
void Collider::OnDestroy() { Physics::EndPairsOf(*this); }

void Collider::RegisterType() {
    TypeBuilder<Collider>("Collider").Field("isTrigger", &Collider::_isTrigger);
}

}  // namespace engine
