/*
 * Exercises trigger notifications and the shape queries through the public interface, on small
 * scenes whose distances can be worked out by hand. The fixture's helpers build objects, and
 * probes on them append each hook they hear to one shared journal. Trigger tests move or change
 * objects, call Step and compare the whole journal, so a missing, repeated or misplaced event
 * fails. Query tests mostly ask straight after a change, without a step in between.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes "<own object> enter|exit <other object>" for every trigger hook it hears.
class TriggerProbe : public Component {
public:
    TriggerProbe(Journal* journal, bool destroyOtherOnEnter = false)
        : _journal(journal), _destroyOtherOnEnter(destroyOtherOnEnter) {}

protected:
    void OnTriggerEnter(Collider& other) override {
        // Noted before the destroy request, so the journal shows the enter ahead of anything the
        // request leads to.
        Note("enter", other);
        if (_destroyOtherOnEnter) {
            Destroy(other.GetSceneObject());
        }
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider& other) {
        _journal->push_back(GetSceneObject().Name() + " " + what + " " + other.GetSceneObject().Name());
    }

    // Belongs to the fixture and is shared by its probes, which is what makes the order of events
    // across objects visible.
    Journal* _journal;
    bool _destroyOtherOnEnter;
};

// Supplies the scene objects and the journal. Runner is the only helper that makes a trigger;
// tests that need another switch it on themselves.
class PhysicsTest : public testsupport::EngineTest {
protected:
    SceneObject& Runner(bool destroyOtherOnEnter = false) {
        SceneObject& o = SceneObject::Create("runner");
        o.AddComponent<BoxCollider>().SetIsTrigger(true);
        o.AddComponent<TriggerProbe>(&journal, destroyOtherOnEnter);
        return o;
    }
    // The collider is solid, so a coin raises events only with a trigger. Its radius is the
    // default 0.5, which the distances in the query tests count on.
    SceneObject& Coin(Vector3 at, int layer = 8) {
        SceneObject& o = SceneObject::Create("coin");
        o.GetTransform().SetPosition(at);
        o.SetLayer(layer);
        o.AddComponent<SphereCollider>();
        o.AddComponent<TriggerProbe>(&journal);
        return o;
    }
    // Carries no probe, so a box leaves no lines of its own in the journal. `size` is the full
    // edge length: a size of 2 reaches 1 to each side of `at`.
    SceneObject& Box(Vector3 at, Vector3 size, int layer = 0) {
        SceneObject& o = SceneObject::Create("box");
        o.GetTransform().SetPosition(at);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }

    Journal journal;
};

TEST_F(PhysicsTest, MovingTriggerEntersAndExitsOnceEach) {
    SceneObject& runner = Runner();
    SceneObject& coin = Coin({0, 0, 5});
    // Disabled components hear triggers too, so a hook can switch them on.
    coin.AddComponent<TriggerProbe>(&journal).SetEnabled(false);

    // The runner sits on the coin at z = 5 and is clear of it at both ends of the walk, so one
    // enter and one exit are due.
    for (int z = 0; z <= 10; ++z) {
        runner.GetTransform().SetPosition({0, 0, static_cast<float>(z)});
        Step();
    }

    // The coin's lines come twice because it has two probes, one of them disabled.
    EXPECT_EQ(journal, (Journal{"runner enter coin", "coin enter runner", "coin enter runner", "runner exit coin",
                                "coin exit runner", "coin exit runner"}));
}

// The step sorts colliders along the track to find its pairs, yet raises the enters in the
// order that testing every pair, in the order the colliders were enabled, finds them.
TEST_F(PhysicsTest, EntersFollowTheOrderCollidersWereEnabledInWhereverTheyLie) {
    for (int i = 0; i < 4; ++i) {
        // Gates run from z = 30 down to 0 while the coins below run from 0 up to 30, so gate i
        // meets coin 3 - i and order along the track disagrees with order of enabling.
        SceneObject& gate = Box({0, 0, 30.0f - 10.0f * static_cast<float>(i)}, {1, 1, 1});
        gate.SetName("g" + std::to_string(i));
        gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
        gate.AddComponent<TriggerProbe>(&journal);
    }
    for (int i = 0; i < 4; ++i) {
        Coin({0, 0, 10.0f * static_cast<float>(i)}).SetName("c" + std::to_string(i));
    }
    // Spans z from -5 to 35 and so meets every gate. It is enabled after the coins, which puts
    // each gate's coin ahead of it in the journal.
    Box({0, 0, 15}, {1, 1, 40}).SetName("wide");
    Coin({0, 0, 500}).SetName("far");

    // The second step shows that pairs which merely last raise nothing more.
    Step(2);

    EXPECT_EQ(journal, (Journal{"g0 enter c3", "c3 enter g0", "g0 enter wide", "g1 enter c2", "c2 enter g1",
                                "g1 enter wide", "g2 enter c1", "c1 enter g2", "g2 enter wide", "g3 enter c0",
                                "c0 enter g3", "g3 enter wide"}));
}

TEST_F(PhysicsTest, CollidersThatAreNoTriggerRaiseNothing) {
    SceneObject& solid = Coin({0, 0, 0});
    solid.SetName("solid");
    // The centres are 0.5 apart and the radii add up to 1, so the two do overlap; only the missing
    // trigger keeps them silent.
    Coin({0, 0.5f, 0});
    Step(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, PairEndsWhenOneSideStopsTakingPart) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& coin)> end;
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](SceneObject& c) { c.GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"object deactivated", [](SceneObject& c) { c.SetActive(false); }},
        {"object destroyed", [](SceneObject& c) { Destroy(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        SceneObject& runner = Runner();
        // Held as a Ref because one case destroys the coin, and the check further down must be
        // able to tell that it is gone.
        Ref<SceneObject> coin = Coin({0, 0, 0});
        Step();
        c.end(*coin);
        // One step ends the pair; the further ones show that the exit is not repeated. In the
        // destroy case the coin still hears its own exit, as the request came between steps.
        Step(3);
        EXPECT_EQ(journal, (Journal{"runner enter coin", "coin enter runner", "runner exit coin", "coin exit runner"}));
        Destroy(runner);
        // The first two cases leave the coin alive, and it would otherwise meet the next case's
        // runner.
        if (coin) {
            Destroy(*coin);
        }
        Step();
    }
}

TEST_F(PhysicsTest, ColliderEnabledAgainWhileOverlappingEntersAgain) {
    Runner();
    // The coin never moves, so the second enter can come only from its being active again.
    SceneObject& coin = Coin({0, 0, 0});
    Step();
    coin.SetActive(false);
    Step();
    coin.SetActive(true);
    Step();
    EXPECT_EQ(journal, (Journal{"runner enter coin", "coin enter runner", "runner exit coin", "coin exit runner",
                                "runner enter coin", "coin enter runner"}));
}

// The pickup case: destroyed by the enter hook itself, the coin is gone before the next
// step, so the survivor hears the exit as the coin goes, once.
TEST_F(PhysicsTest, ColliderDestroyedByTheEnterHookExitsOnceAsItGoes) {
    Runner(/*destroyOtherOnEnter=*/true);
    Ref<SceneObject> coin = Coin({0, 0, 0});
    Step();
    // The coin is already gone after one step, yet it heard its own enter: the request made in the
    // runner's hook did not cut off the enter still owed to the coin.
    EXPECT_FALSE(coin);
    Step(2);
    EXPECT_EQ(journal, (Journal{"runner enter coin", "coin enter runner", "runner exit coin"}));
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Coin"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("PowerUp"), 10);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Obstacle");
    // An unknown name adds no bit, so the mask is just bits 8 and 9, 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask("Coin", "Obstacle", "NoSuchLayer"), 256 | 512);
    // Layers are the bits of a 32-bit mask, 0 to 31, so 32 is outside even the mask of all layers.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kAllLayers, 32));
}

TEST_F(PhysicsTest, CheckSphereSeesOnlyTakingPartCollidersOnTheMask) {
    Coin({0, 0, 0}, 8);
    SceneObject& obstacle = Box({3, 0, 0}, {1, 1, 1}, 9);

    // The radii add up to 1, so a centre 0.9 away overlaps and one 1.1 away does not.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0.9f}, 0.5f, 1 << 8));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0.9f}, 0.5f, 1 << 9));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 1.1f}, 0.5f, 1 << 8));
    // The box reaches up to y = 0.5 and the sphere down to 0.4.
    EXPECT_TRUE(Physics::CheckSphere({3, 0.9f, 0}, 0.5f, 512));

    // Three ways of dropping out follow, each undone before the next so that it is tested alone.
    // No step runs, so a query must notice each at once, even a destroy that is only requested.
    obstacle.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.5f, 512));
    obstacle.GetComponent<BoxCollider>()->SetEnabled(true);
    obstacle.SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.5f, 512));
    obstacle.SetActive(true);
    Destroy(obstacle);
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.5f, 512));
}

TEST_F(PhysicsTest, OverlapBoxHonoursRotationOnBothSides) {
    Quaternion turn = Quaternion::Euler({0, 45, 0});
    // A long thin query box finds what lies along its turned long axis, not across it.
    Box(turn * Vector3(1.5f, 0, 0), {0.2f, 0.2f, 0.2f}).SetName("along");
    Box(turn * Vector3(0, 0, 1.5f), {0.2f, 0.2f, 0.2f}).SetName("across");
    std::array<Ref<Collider>, 4> hits;

    // "along" lies 1.5 out on an axis that reaches 2. "across" lies 1.5 off that axis, where the
    // query reaches only 0.1.
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {2, 0.1f, 0.1f}, hits, turn), 1);
    EXPECT_EQ(hits[0]->GetSceneObject().Name(), "along");
    // Without the turn, both boxes are about 1.06 off the query's long axis in z, well beyond its
    // reach.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {2, 0.1f, 0.1f}, hits), 0);

    // A turned collider is found where only its turned shape reaches.
    SceneObject& bar = Box({10, 0, 0}, {4, 0.2f, 0.2f});
    bar.GetTransform().SetRotation(turn);
    // The bar is 2 long to each side, so a point 1.8 along its turned axis is inside it, while the
    // same distance along the world's x axis is empty space.
    Vector3 tip = Vector3(10, 0, 0) + turn * Vector3(1.8f, 0, 0);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(tip, {0.05f, 0.05f, 0.05f}, hits), 1);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({11.8f, 0, 0}, {0.05f, 0.05f, 0.05f}, hits), 0);
}

TEST_F(PhysicsTest, OverlapBoxFillsNoMoreThanTheSlots) {
    for (int i = 0; i < 5; ++i) {
        Coin({static_cast<float>(i), 0, 0});
    }
    SceneObject& far = Box({100, 0, 0}, {1, 1, 1});
    // A valid collider outside the query's box and mask, so a slot still holding it was plainly
    // not written.
    Ref<Collider> sentinel = far.GetComponent<Collider>();

    std::array<Ref<Collider>, 3> few;
    // The query covers x from -3 to 7 and so all five coins, but there are only three slots.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({2, 0, 0}, {5, 1, 1}, few, Quaternion::Identity(), 1 << 8), 3);
    for (const Ref<Collider>& slot : few) {
        EXPECT_EQ(slot->GetSceneObject().Name(), "coin");
    }

    std::array<Ref<Collider>, 8> many;
    many.fill(sentinel);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({2, 0, 0}, {5, 1, 1}, many, Quaternion::Identity(), 1 << 8), 5);
    // Five coins fill slots 0 to 4, which makes slot 5 the first that must be untouched.
    EXPECT_EQ(many[5], sentinel);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({2, 0, 0}, {5, 1, 1}, std::span<Ref<Collider>>()), 0);
}

TEST_F(PhysicsTest, RaycastReportsTheNearestEntry) {
    SceneObject& wall = Box({0, 0, 10}, {2, 2, 2}, 9);
    RaycastHit hit;

    // The direction has length 3, yet the distance is in world units: the near face is at 10 - 1 =
    // 9, not at 3.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}, 100, 1 << 9, &hit));
    EXPECT_FLOAT_EQ(hit.distance, 9.0f);
    EXPECT_FLOAT_EQ(hit.point.z, 9.0f);
    EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());

    Ref<SceneObject> coin = Coin({0, 0, 5}, 8);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::kAllLayers, &hit));
    // The coin's near side is at 5 - 0.5 = 4.5, ahead of the wall at 9, although the wall was
    // enabled first.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), "coin");

    wall.GetTransform().SetRotation(Quaternion::Euler({0, 45, 0}));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 9, &hit));
    // Turned by 45 degrees, the wall points an edge at the ray, and that edge is half a diagonal,
    // the square root of 2, from its centre. The mask leaves the coin out.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f);
}

// A collider's world shape is kept between queries; a move of an ancestor or a new size must
// show at the very next one.
TEST_F(PhysicsTest, QueriesSeeAMovedAncestorAndANewSizeAtOnce) {
    SceneObject& track = SceneObject::Create("track");
    SceneObject& wall = Box({0, 0, 10}, {2, 2, 2}, 9);
    wall.GetTransform().SetParent(&track.GetTransform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 9, &hit));
    EXPECT_FLOAT_EQ(hit.distance, 9.0f);

    track.GetTransform().SetPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 9, &hit));
    // The wall's centre is now at 10 + 5 = 15, with its face 1 nearer.
    EXPECT_FLOAT_EQ(hit.distance, 14.0f);

    wall.GetComponent<BoxCollider>()->SetSize({6, 6, 6});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 9, &hit));
    // The half extent grows from 1 to 3, so the face comes forward to 15 - 3 = 12.
    EXPECT_FLOAT_EQ(hit.distance, 12.0f);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 12.5f}, 0.1f, 1 << 9));
}

TEST_F(PhysicsTest, RaycastMisses) {
    Box({0, 0, 10}, {2, 2, 2}, 9);
    RaycastHit hit;
    // A distance no hit can report, so the check after the loop shows whether a miss wrote to
    // `hit`.
    hit.distance = -1.0f;
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        int mask;
    };
    // The wall fills z from 9 to 11 and x from -1 to 1, so 8.5 stops short of it and x = 1.5
    // passes beside it.
    const std::vector<Case> cases = {
        {"too short", {0, 0, 0}, {0, 0, 1}, 8.5f, 1 << 9},
        {"other layer", {0, 0, 0}, {0, 0, 1}, 100, 1 << 8},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, 100, 1 << 9},
        {"passing beside", {1.5f, 0, 0}, {0, 0, 1}, 100, 1 << 9},
        {"starting inside", {0, 0, 10}, {0, 0, 1}, 100, 1 << 9},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 100, 1 << 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, &hit));
    }
    EXPECT_EQ(hit.distance, -1.0f);
}

}  // namespace
}  // namespace engine
