#pragma once
// Physics: trigger notifications and the shape queries, over every enabled collider on an
// active object that is not about to be destroyed.
//
// Triggers: once per frame, at the physics step, every pair of colliders on different
// objects of which at least one is a trigger is tested. A pair that starts to overlap
// raises OnTriggerEnter, one that stops overlapping raises OnTriggerExit, each once, on
// every component of both objects (disabled components included, so that a hook can enable
// them), each side getting the other collider. A pair also ends at the step after one of its
// colliders is disabled, its object deactivated or destroy requested; a collider destroyed
// before that step ends its pairs as it goes, and then only the surviving side hears it.
//
// Queries take in triggers too, and a layer mask (see LayerMask.h). The step's broad phase
// sorts the colliders along one axis and tests only the pairs whose reaches meet on it;
// queries test every collider, each against its world shape composed once per change of
// its pose.

#include <limits>
#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;

class Physics {
public:
    // Whether any collider on a layer of `layerMask` overlaps the sphere.
    static bool CheckSphere(Vector3 center, float radius, int layerMask = LayerMask::kDefaultRaycastLayers);

    // Fills `results` with colliders on a layer of `layerMask` that overlap the box (centre,
    // half extents, turned by `orientation`) and returns how many slots it filled: never more
    // than the span holds, the rest are simply not reported. Slots past the count are left
    // as they were.
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results,
                                  Quaternion orientation = Quaternion::Identity(),
                                  int layerMask = LayerMask::kAllLayers);

    // The nearest collider on a layer of `layerMask` that the ray enters within `maxDistance`.
    // A collider the ray starts inside is not hit. `hit` (optional) receives the point, the
    // distance and the collider; it is left alone on a miss.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = LayerMask::kDefaultRaycastLayers, RaycastHit* hit = nullptr);

    // Frame loop only: raises this frame's trigger enters and exits.
    static void Step();
    // Forgets every pair without raising anything (engine start and shutdown).
    static void Reset();

private:
    friend class Collider;

    struct State;  // the enabled colliders and the live pairs (Physics.cpp)
    static State& S();

    // Collider hooks.
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    static void EndPairsOf(Collider& collider);
    static void Forget(Collider& collider);

    static bool TakesPart(const Collider& collider);
    static void CollectShapes();
    static void SweepForPairs();
    static void FindContacts();
    static void EndLostContacts();
    static void RaiseExits();
    static void RaiseEnters();
    static void Raise(Collider& self, Collider& other, bool enter);
};

}  // namespace engine
