/*
 * Runs three listeners through one press and release of Escape in stepped frames, with a counter
 * in each standing in for a real reaction.
 */
#include "foundation/gameutils/BackKeyListener.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

class CountingListener : public BackKeyListener {
public:
    void OnBackKey() override { ++presses; }
    int presses = 0;
};

using testsupport::EngineTest;

TEST_F(EngineTest, OneReleaseReachesEveryEnabledListenerOnce) {
    auto& a = engine::SceneObject::Create("a").AddComponent<CountingListener>();
    auto& b = engine::SceneObject::Create("b").AddComponent<CountingListener>();
    auto& off = engine::SceneObject::Create("off").AddComponent<CountingListener>();
    // Disabled before the first step, so its count must stay 0 throughout.
    off.SetEnabled(false);
    Step();

    engine::Input::QueueKeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(a.presses, 0) << "the press alone does nothing";
    engine::Input::QueueKeyUp(engine::KeyCode::Escape);
    // The second frame would raise the counts to 2 if a release were reported for longer than one
    // frame.
    Step(2);
    EXPECT_EQ(a.presses, 1);
    EXPECT_EQ(b.presses, 1);
    EXPECT_EQ(off.presses, 0);
}

}  // namespace
}  // namespace foundation
