#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Lifecycle.h"  // Invoke: a throwing hook is logged, the step goes on
#include "engine/scene/SceneObject.h"

namespace engine {

// Every vector keeps its capacity from step to step, so a step allocates nothing once the
// world has been running for a frame or two.
struct Physics::State {
    struct Contact {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t seenAtStep = 0;
        bool announced = false;  // its enter was raised, so it owes an exit
    };
    struct Notice {
        Ref<Collider> a;
        Ref<Collider> b;
    };

    std::vector<Collider*> colliders;  // enabled, in the order they were enabled
    std::vector<Collider*> stepColliders;
    std::vector<PhysicsShape> stepShapes;
    // The broad phase: each step collider's reach along the axis the colliders spread most
    // on, the step colliders sorted by where that reach starts, and the overlapping pairs
    // found, as indices into the step colliders.
    struct Span {
        float lo = 0.0f;
        float hi = 0.0f;
    };
    std::vector<Span> spans;
    std::vector<std::uint32_t> sweep;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> overlapping;
    std::vector<Contact> contacts;
    std::vector<Notice> exits;
    std::vector<Notice> enters;
    std::uint64_t step = 0;

    // Room for the enters and exits of a busy step, so that a step with more of them than any
    // before allocates nothing.
    static constexpr std::size_t kNoticesReserved = 64;
    State() {
        exits.reserve(kNoticesReserved);
        enters.reserve(kNoticesReserved);
    }
};

namespace {

bool DestroyPending(const SceneObject& object) {
    if (!Lifecycle::ObjectDestroyPending()) {
        return false;  // the common case: no walk up the hierarchy for every collider
    }
    for (const SceneObject* o = &object; o != nullptr; o = o->ParentObject()) {
        if (o->IsDestroyRequested()) {
            return true;
        }
    }
    return false;
}

float Along(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// The axis on which the shape centres spread most, so that the sweep sorts them apart.
int WidestAxis(const std::vector<PhysicsShape>& shapes) {
    Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector3 hi{-lo.x, -lo.y, -lo.z};
    for (const PhysicsShape& shape : shapes) {
        lo = {std::min(lo.x, shape.center.x), std::min(lo.y, shape.center.y), std::min(lo.z, shape.center.z)};
        hi = {std::max(hi.x, shape.center.x), std::max(hi.y, shape.center.y), std::max(hi.z, shape.center.z)};
    }
    const Vector3 extent = hi - lo;
    if (extent.z >= extent.x && extent.z >= extent.y) {
        return 2;
    }
    return extent.x >= extent.y ? 0 : 1;
}

bool Involves(const Collider* a, const Collider* b, const Collider* x, const Collider* y) {
    return (a == x && b == y) || (a == y && b == x);
}

}  // namespace

Physics::State& Physics::S() {
    static State state;
    return state;
}

bool Physics::TakesPart(const Collider& c) {
    return c.IsAlive() && !c._destroyRequested && c.IsActiveAndEnabled() && !DestroyPending(c.GetSceneObject());
}

// Queries

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask) {
    PhysicsShape sphere = PhysicsShape::Sphere(center, radius);
    for (Collider* c : S().colliders) {
        if (TakesPart(*c) && LayerMask::Contains(layerMask, c->GetSceneObject().Layer()) &&
            Overlaps(sphere, c->Shape())) {
            return true;
        }
    }
    return false;
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results,
                                Quaternion orientation, int layerMask) {
    PhysicsShape box = PhysicsShape::Box(center, halfExtents, orientation);
    std::size_t count = 0;
    for (Collider* c : S().colliders) {
        if (count == results.size()) {
            break;
        }
        if (TakesPart(*c) && LayerMask::Contains(layerMask, c->GetSceneObject().Layer()) &&
            Overlaps(box, c->Shape())) {
            results[count++] = Ref<Collider>(c);
        }
    }
    return static_cast<int>(count);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
    float length = direction.Magnitude();
    if (length < 1e-6f || !(maxDistance >= 0.0f)) {
        return false;
    }
    Vector3 unit = direction / length;
    Collider* nearest = nullptr;
    float nearestDistance = maxDistance;
    for (Collider* c : S().colliders) {
        if (!TakesPart(*c) || !LayerMask::Contains(layerMask, c->GetSceneObject().Layer())) {
            continue;
        }
        std::optional<float> entry = RayEntry(c->Shape(), origin, unit);
        if (entry && *entry <= nearestDistance && (nearest == nullptr || *entry < nearestDistance)) {
            nearest = c;
            nearestDistance = *entry;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    if (hit != nullptr) {
        *hit = RaycastHit{origin + unit * nearestDistance, nearestDistance, Ref<Collider>(nearest)};
    }
    return true;
}

// The step

void Physics::Step() {
    ++S().step;
    CollectShapes();
    FindContacts();
    EndLostContacts();
    RaiseExits();
    RaiseEnters();
}

void Physics::Reset() {
    State& s = S();
    s.colliders.clear();
    s.stepColliders.clear();
    s.stepShapes.clear();
    s.spans.clear();
    s.sweep.clear();
    s.overlapping.clear();
    s.contacts.clear();
    s.exits.clear();
    s.enters.clear();
}

void Physics::CollectShapes() {
    State& s = S();
    s.stepColliders.clear();
    s.stepShapes.clear();
    for (Collider* c : s.colliders) {
        if (TakesPart(*c)) {
            s.stepColliders.push_back(c);
            s.stepShapes.push_back(c->Shape());
        }
    }
}

void Physics::SweepForPairs() {
    // Only a pair whose reaches overlap on the axis can overlap at all; the exact test decides.
    // The reach is widened a little, so that rounding never drops a pair the exact test would
    // keep, and a shape that is not finite reaches everywhere, as the exact test lets it.
    State& s = S();
    const std::size_t n = s.stepColliders.size();
    const int axis = WidestAxis(s.stepShapes);
    s.spans.clear();
    s.sweep.clear();
    s.overlapping.clear();
    // Pairs rarely outnumber the colliders: room for as many keeps a frame that shows what was
    // pooled from growing the list.
    s.overlapping.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const PhysicsShape& shape = s.stepShapes[i];
        const float at = Along(shape.center, axis);
        const float reach = shape.bound + 1e-4f * (std::fabs(at) + shape.bound) + 1e-6f;
        State::Span span{at - reach, at + reach};
        if (!std::isfinite(span.lo) || !std::isfinite(span.hi)) {
            span = {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        }
        s.spans.push_back(span);
        s.sweep.push_back(static_cast<std::uint32_t>(i));
    }
    std::sort(s.sweep.begin(), s.sweep.end(), [&s](std::uint32_t a, std::uint32_t b) {
        return s.spans[a].lo < s.spans[b].lo || (s.spans[a].lo == s.spans[b].lo && a < b);
    });
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = s.sweep[k];
        const float hi = s.spans[i].hi;
        for (std::size_t m = k + 1; m < n && s.spans[s.sweep[m]].lo <= hi; ++m) {
            const std::uint32_t j = s.sweep[m];
            const Collider* a = s.stepColliders[i];
            const Collider* b = s.stepColliders[j];
            if ((!a->IsTrigger() && !b->IsTrigger()) || &a->GetSceneObject() == &b->GetSceneObject() ||
                !Overlaps(s.stepShapes[std::min(i, j)], s.stepShapes[std::max(i, j)])) {
                continue;
            }
            s.overlapping.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    // In the order a test of every pair would find them: enters are raised in that order.
    std::sort(s.overlapping.begin(), s.overlapping.end());
}

void Physics::FindContacts() {
    State& s = S();
    SweepForPairs();
    for (const auto& [i, j] : s.overlapping) {
        Collider* a = s.stepColliders[i];
        Collider* b = s.stepColliders[j];
        auto known = std::find_if(s.contacts.begin(), s.contacts.end(),
                                  [a, b](const State::Contact& k) { return Involves(k.a, k.b, a, b); });
        if (known != s.contacts.end()) {
            known->seenAtStep = s.step;
            continue;
        }
        s.contacts.push_back(State::Contact{a, b, s.step, false});
        s.enters.push_back(State::Notice{Ref<Collider>(a), Ref<Collider>(b)});
    }
}

void Physics::EndLostContacts() {
    State& s = S();
    std::erase_if(s.contacts, [&s](const State::Contact& k) {
        if (k.seenAtStep == s.step) {
            return false;
        }
        if (k.announced) {
            s.exits.push_back(State::Notice{Ref<Collider>(k.a), Ref<Collider>(k.b)});
        }
        return true;
    });
}

void Physics::RaiseExits() {
    State& s = S();
    for (std::size_t i = 0; i < s.exits.size(); ++i) {
        if (s.exits[i].a && s.exits[i].b) {
            Raise(*s.exits[i].a, *s.exits[i].b, false);
        }
        if (s.exits[i].a && s.exits[i].b) {
            Raise(*s.exits[i].b, *s.exits[i].a, false);
        }
    }
    s.exits.clear();
}

void Physics::RaiseEnters() {
    State& s = S();
    for (std::size_t i = 0; i < s.enters.size(); ++i) {
        Collider* a = s.enters[i].a.Get();
        Collider* b = s.enters[i].b.Get();
        auto contact = std::find_if(s.contacts.begin(), s.contacts.end(),
                                    [a, b](const State::Contact& k) { return Involves(k.a, k.b, a, b); });
        if (a == nullptr || b == nullptr || contact == s.contacts.end()) {
            continue;  // ended by a destruction since it was found
        }
        contact->announced = true;
        Raise(*a, *b, true);
        if (s.enters[i].a && s.enters[i].b) {
            Raise(*b, *a, true);
        }
    }
    s.enters.clear();
}

// Every component of `self`'s object hears about `other`. Indexed, because a hook may add
// components to its own object.
void Physics::Raise(Collider& self, Collider& other, bool enter) {
    SceneObject& object = self.GetSceneObject();
    Ref<SceneObject> alive(object);
    for (std::size_t i = 0; alive && other.IsAlive() && i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        if (!c->IsAlive()) {
            continue;
        }
        if (enter) {
            Lifecycle::Invoke(*c, "OnTriggerEnter", [c, &other] { c->OnTriggerEnter(other); });
        } else {
            Lifecycle::Invoke(*c, "OnTriggerExit", [c, &other] { c->OnTriggerExit(other); });
        }
    }
}

// Collider hooks

void Physics::Add(Collider& collider) {
    State& s = S();
    if (std::find(s.colliders.begin(), s.colliders.end(), &collider) == s.colliders.end()) {
        s.colliders.push_back(&collider);
    }
}

void Physics::Remove(Collider& collider) { std::erase(S().colliders, &collider); }

void Physics::EndPairsOf(Collider& collider) {
    State& s = S();
    Remove(collider);
    for (;;) {
        auto k = std::find_if(s.contacts.begin(), s.contacts.end(),
                              [&collider](const State::Contact& c) { return c.a == &collider || c.b == &collider; });
        if (k == s.contacts.end()) {
            return;
        }
        Collider* other = k->a == &collider ? k->b : k->a;
        bool announced = k->announced;
        s.contacts.erase(k);
        if (announced && other->IsAlive()) {
            Raise(*other, collider, false);
        }
    }
}

void Physics::Forget(Collider& collider) {
    State& s = S();
    Remove(collider);
    std::erase_if(s.contacts, [&collider](const State::Contact& c) { return c.a == &collider || c.b == &collider; });
}

}  // namespace engine
