#pragma once
// Collider: the base of the shapes the physics step and the physics queries see. Only an
// enabled collider on an active object takes part; its world shape follows its object's
// Transform (position, rotation and lossy scale) at the moment it is asked for.
//
// Trigger notifications go to every component of both objects (OnTriggerEnter/OnTriggerExit)
// for a pair of colliders of which at least one is a trigger; see Physics.h.

#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

    virtual PhysicsShape WorldShape() const = 0;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _isTrigger = false;
};

}  // namespace engine
