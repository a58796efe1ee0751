#include "engine/physics/Physics.h"

#include <algorithm>
#include <cstdint>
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
    std::vector<Contact> contacts;
    std::vector<Notice> exits;
    std::vector<Notice> enters;
    std::uint64_t step = 0;
};

namespace {

bool DestroyPending(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->ParentObject()) {
        if (o->IsDestroyRequested()) {
            return true;
        }
    }
    return false;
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
            Overlaps(sphere, c->WorldShape())) {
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
            Overlaps(box, c->WorldShape())) {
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
        std::optional<float> entry = RayEntry(c->WorldShape(), origin, unit);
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
            s.stepShapes.push_back(c->WorldShape());
        }
    }
}

void Physics::FindContacts() {
    State& s = S();
    std::size_t n = s.stepColliders.size();
    for (std::size_t i = 0; i < n; ++i) {
        Collider* a = s.stepColliders[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            Collider* b = s.stepColliders[j];
            if ((!a->IsTrigger() && !b->IsTrigger()) || &a->GetSceneObject() == &b->GetSceneObject() ||
                !Overlaps(s.stepShapes[i], s.stepShapes[j])) {
                continue;
            }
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
