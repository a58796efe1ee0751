/*
 * Tests how nested canvas groups combine and when widgets below them are told of a change. The
 * first test runs a table of settings through an outer and an inner group and reads the three
 * combined answers from a leaf below both. The second counts the notices a watcher gets as its
 * group changes and as it moves between parents, and checks the answer it read during the latest
 * notice.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIBehaviour.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Members are in the order the table's braces fill them: enabled, alpha, interactable, blocks,
// ignoreParents. Whatever a row leaves out keeps the default of a group that restricts nothing.
struct GroupSetup {
    bool enabled = true;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    bool ignoreParents = false;
};

void Apply(CanvasGroup& group, const GroupSetup& setup) {
    group.SetAlpha(setup.alpha);
    group.SetInteractable(setup.interactable);
    group.SetBlocksRaycasts(setup.blocks);
    group.SetIgnoreParentGroups(setup.ignoreParents);
    group.SetEnabled(setup.enabled);
}

// Re-reads what the groups allow whenever it is told they or its parent changed.
class GroupWatcher : public UIBehaviour {
public:
    // Must be set before the first notice arrives, because Refresh writes through it without a
    // check.
    int* notices = nullptr;
    bool allowed = true;

protected:
    void OnCanvasGroupChanged() override { Refresh(); }
    void OnTransformParentChanged() override { Refresh(); }

private:
    void Refresh() {
        ++*notices;
        // Asked during the notice itself, so the test also proves that the new state is in place
        // before the handlers run.
        allowed = CanvasGroup::AllowsInteraction(GetSceneObject());
    }
};

class CanvasGroupTest : public testsupport::EngineTest {
protected:
    // Starts at zero in every test, as the framework builds a new fixture for each.
    int _notices = 0;
};

TEST_F(CanvasGroupTest, GroupsCombineUpTheHierarchy) {
    struct Case {
        const char* label;
        GroupSetup outer, inner;
        float alpha;
        bool interactable, raycasts;
    };
    // In the row with a disabled inner group that ignores its parents, alpha is 0.5 and raycasts
    // are refused because the outer group still counts for both, yet interaction is allowed
    // because that walk ends at the inner object.
    const Case cases[] = {
        {"no settings", {}, {}, 1.0f, true, true},
        {"alphas multiply", {true, 0.5f}, {true, 0.5f}, 0.25f, true, true},
        {"a parent that is not interactable", {true, 1, false}, {}, 1.0f, false, true},
        {"a parent that lets raycasts through", {true, 1, true, false}, {}, 1.0f, true, false},
        {"a group that ignores its parents", {true, 0.5f, false, false}, {true, 1, true, true, true}, 1.0f, true, true},
        {"a disabled group counts for nothing", {}, {false, 0.0f, false, false}, 1.0f, true, true},
        {"a disabled group that ignores its parents still ends the interactable walk",
         {true, 0.5f, false, false}, {false, 1, true, true, true}, 0.5f, true, false},
        {"a non-interactable group ends the walk below a group ignoring its parents",
         {true, 1, true, true, true}, {true, 1, false}, 1.0f, false, true},
    };
    for (const Case& c : cases) {
        // Hierarchies of earlier rows stay in the scene, but the walks only go up from the leaf,
        // so they do not affect later rows.
        SceneObject& outer = SceneObject::Create("Outer");
        SceneObject& inner = SceneObject::Create("Inner", &outer.GetTransform());
        SceneObject& leaf = SceneObject::Create("Leaf", &inner.GetTransform());
        Apply(outer.AddComponent<CanvasGroup>(), c.outer);
        Apply(inner.AddComponent<CanvasGroup>(), c.inner);
        EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(leaf), c.alpha) << c.label;
        EXPECT_EQ(CanvasGroup::AllowsInteraction(leaf), c.interactable) << c.label;
        EXPECT_EQ(CanvasGroup::AllowsRaycasts(leaf), c.raycasts) << c.label;
    }
}

TEST_F(CanvasGroupTest, WidgetsBelowHearOfEveryChangeAndOfNewParents) {
    SceneObject& locked = SceneObject::Create("Locked");
    CanvasGroup& group = locked.AddComponent<CanvasGroup>();
    SceneObject& open = SceneObject::Create("Open");
    SceneObject& widget = SceneObject::Create("Widget", &locked.GetTransform());
    auto& watcher = widget.AddComponent<GroupWatcher>();
    watcher.notices = &_notices;

    group.SetInteractable(false);
    EXPECT_EQ(_notices, 1);
    EXPECT_FALSE(watcher.allowed);
    group.SetInteractable(false);  // no change, no notice
    EXPECT_EQ(_notices, 1);

    // Moving out from under the locked group is one notice, and nothing above the widget restricts
    // it any more.
    widget.GetTransform().SetParent(&open.GetTransform());
    EXPECT_EQ(_notices, 2);
    EXPECT_TRUE(watcher.allowed);

    widget.GetTransform().SetParent(&locked.GetTransform());
    group.SetEnabled(false);
    // Two more since the last count: one for moving back under the locked group and one for
    // disabling it. A disabled group no longer blocks, so the widget is allowed again.
    EXPECT_EQ(_notices, 4);
    EXPECT_TRUE(watcher.allowed);
}

}  // namespace
}  // namespace engine
