#pragma once
// Collider: the base of the shapes the physics step and the physics queries see. Only an
// enabled collider on an active object takes part; its world shape follows its object's
// Transform (position, rotation and lossy scale) at the moment it is asked for.
//
// Trigger notifications go to every component of both objects (OnTriggerEnter/OnTriggerExit)
// for a pair of colliders of which at least one is a trigger; see Physics.h.

#include <cstdint>

#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

    virtual PhysicsShape WorldShape() const = 0;
    // WorldShape as it stands, composed again only after the pose or the shape changed: the
    // physics step and every query of a frame share it.
    const PhysicsShape& Shape() const;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Every setter of the shape's own dimensions calls this.
    void ShapeChanged() { _shapeVersion = 0; }

private:
    bool _isTrigger = false;
    mutable PhysicsShape _shape;
    mutable std::uint64_t _shapeVersion = 0;  // the pose version it was composed at; 0: none
};

}  // namespace engine
