/*
 * Tests how scene objects run their component hooks, keep their active state and hold their place
 * in the hierarchy. Each test builds objects, edits them, calls Step where a frame has to pass,
 * and then checks state or the journal that the Recorder components write to. Hooks caused by
 * adding a component or by SetActive show in the journal at once, while Start, Update and the end
 * of a destruction need a Step. The pose tests need no frame, since a pose is worked out when it
 * is asked for.
 */
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Records its hooks into a shared journal as "<name>.<hook>".
class Recorder : public Component {
public:
    // The label tells recorders apart when several share one journal, as child and dormant do
    // below.
    explicit Recorder(std::vector<std::string>* journal, std::string label = "r")
        : _journal(journal), _label(std::move(label)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _journal->push_back(_label + "." + hook); }
    std::vector<std::string>* _journal;
    std::string _label;
};

class Throwing : public Component {
protected:
    // The log test counts errors by this text, so the two have to change together.
    void Update() override { throw std::runtime_error("kaboom"); }
};

class SceneObjectTest : public testsupport::EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so the journal starts empty every time.
    std::vector<std::string> journal;
};

TEST_F(SceneObjectTest, LifecycleOrderFromCreationToDeferredDestroy) {
    SceneObject& object = SceneObject::Create("o");
    object.AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    Step();
    EXPECT_EQ(journal.back(), "r.Update");
    // Start is held back until the first frame. The journal then reads Awake, OnEnable, Start,
    // Update, which puts Start at index 2.
    EXPECT_EQ(journal.at(2), "r.Start");

    journal.clear();
    // A Ref notices the destruction without preventing it, so it can still be asked once the plain
    // reference must no longer be used.
    Ref<SceneObject> ref = object;
    Destroy(object);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_FALSE(ref);
    // Destroyed during the previous frame's hooks, so this frame it gets no Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(SceneObjectTest, DeactivatingParentDisablesChildrenAndWakesLaterCreatedInactiveObjects) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent.GetTransform());
    child.AddComponent<Recorder>(&journal, "child");
    // Drops the child's Awake and OnEnable, so the journal holds only what the edits below cause.
    journal.clear();

    parent.SetActive(false);
    EXPECT_EQ(journal, std::vector<std::string>{"child.OnDisable"});
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Only the parent's own flag was cleared. The child's stays set, which is why it comes back
    // with the parent.
    EXPECT_TRUE(child.ActiveSelf());

    SceneObject& dormant = SceneObject::Create("dormant", &parent.GetTransform());
    dormant.AddComponent<Recorder>(&journal, "dormant");
    EXPECT_EQ(journal.size(), 1u) << "no Awake while inactive";
    // The child had its Awake earlier and gets just OnEnable, while dormant gets both now. No
    // Start follows, as no frame has run.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnEnable", "dormant.Awake",
                                                 "dormant.OnEnable"}));
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsEveryEditOfAnAncestor) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& middle = SceneObject::Create("middle", &root.GetTransform());
    SceneObject& leaf = SceneObject::Create("leaf", &middle.GetTransform());
    SceneObject& away = SceneObject::Create("away");
    away.SetActive(false);
    // Each step asks first, so a kept answer would show as stale at the next one.
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // Cuts the leaf's chain off from the inactive root, which from here on has no say.
    middle.GetTransform().SetParent(nullptr, false);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    middle.GetTransform().SetParent(&away.GetTransform(), false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    away.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
}

TEST_F(SceneObjectTest, RefReadsNullAfterDestroyAndThrowsOnDereference) {
    SceneObject& object = SceneObject::Create("o");
    Component& c = object.AddComponent<Throwing>();
    Ref<Component> ref = c;
    Destroy(c);
    // Only the component goes. Its object lives on, so the last check may still ask it for the
    // component.
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW(ref->Enabled(), MissingReferenceError);
    EXPECT_EQ(object.GetComponent<Throwing>(), nullptr);
}

TEST_F(SceneObjectTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    SceneObject& object = SceneObject::Create("o");
    object.AddComponent<Throwing>();
    // Added after the throwing component. Its Update still being the last journal entry shows that
    // the exception did not cut the frame short.
    object.AddComponent<Recorder>(&journal);
    // Has to exist before the Step whose error it counts.
    LogCapture capture;
    Step();
    EXPECT_EQ(capture.Count(LogLevel::Error, "kaboom"), 1);
    EXPECT_EQ(journal.back(), "r.Update");
}

TEST_F(SceneObjectTest, TransformComposesWorldPoseAndKeepsItWhenReparented) {
    SceneObject& parent = SceneObject::Create("p");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler({0, 90, 0}));
    SceneObject& child = SceneObject::Create("c", &parent.GetTransform());
    // A quarter turn about y takes the local (0, 0, 1) to (1, 0, 0); with the parent at x = 10
    // that makes (11, 0, 0).
    child.GetTransform().SetLocalPosition({0, 0, 1});
    Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 11.0f, 1e-5);
    EXPECT_NEAR(world.z, 0.0f, 1e-5);

    // worldPositionStays defaults to true, so the local position is rewritten to hold the world x
    // of 11.
    child.GetTransform().SetParent(nullptr);
    EXPECT_NEAR(child.GetTransform().Position().x, 11.0f, 1e-5);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
}

// The world pose is kept between asks; every edit above a transform must show in it.
TEST_F(SceneObjectTest, KeptWorldPoseFollowsEveryEditOfTheTransformOrAnAncestor) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& mid = SceneObject::Create("mid", &root.GetTransform());
    SceneObject& leaf = SceneObject::Create("leaf", &mid.GetTransform());
    SceneObject& other = SceneObject::Create("other");
    leaf.GetTransform().SetLocalPosition({0, 0, 1});
    mid.GetTransform().SetLocalPosition({0, 1, 0});
    const auto expectAt = [&leaf](Vector3 want, const char* after) {
        // Asking also refreshes the kept pose, so the next edit starts from a fresh one and must
        // mark it stale by itself.
        const Vector3 at = leaf.GetTransform().Position();
        EXPECT_NEAR(at.x, want.x, 1e-5) << after;
        EXPECT_NEAR(at.y, want.y, 1e-5) << after;
        EXPECT_NEAR(at.z, want.z, 1e-5) << after;
    };
    expectAt({0, 1, 1}, "first ask");

    root.GetTransform().SetLocalPosition({5, 0, 0});
    expectAt({5, 1, 1}, "the root moved");
    root.GetTransform().SetLocalScale({2, 2, 2});
    expectAt({5, 2, 2}, "the root scaled");
    // The leaf's offset from mid turns from z to x, which gives (1, 1, 0) in the root's space.
    // Scaled by 2 and moved by 5 along x, that is (7, 2, 0).
    mid.GetTransform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
    expectAt({7, 2, 0}, "the middle turned");
    EXPECT_NEAR(leaf.GetTransform().Forward().x, 1.0f, 1e-5);

    other.GetTransform().SetLocalPosition({0, 0, 10});
    // The local pose is kept and the root's scale no longer applies, so (1, 1, 0) is simply added
    // to (0, 0, 10).
    mid.GetTransform().SetParent(&other.GetTransform(), false);
    expectAt({1, 1, 10}, "the middle moved under another parent");
    other.GetTransform().SetLocalPosition({0, 0, 20});
    expectAt({1, 1, 20}, "the new parent moved");
    root.GetTransform().SetLocalPosition({100, 0, 0});
    expectAt({1, 1, 20}, "the old parent moved");

    // mid stands at (0, 1, 20), turned by 90 degrees. The offset (3, 2, -17), turned back, is the
    // local (17, 2, 3).
    leaf.GetTransform().SetPosition({3, 3, 3});
    expectAt({3, 3, 3}, "set in world space");
    EXPECT_NEAR(leaf.GetTransform().LocalPosition().x, 17.0f, 1e-4);
    EXPECT_NEAR(leaf.GetTransform().LocalPosition().z, 3.0f, 1e-4);
}

}  // namespace
}  // namespace engine
