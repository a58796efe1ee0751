#include "engine/scene/HideAfter.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using testsupport::EngineTest;

TEST_F(EngineTest, EachShowingLastsItsTimeOfGameTime) {
    SceneObject& arrow = SceneObject::Create("Arrow");
    arrow.AddComponent<HideAfter>().seconds = 0.5f;
    Step(10);  // a third of a second at 30 frames a second
    EXPECT_TRUE(arrow.ActiveSelf());
    Step(6);
    EXPECT_FALSE(arrow.ActiveSelf());

    arrow.SetActive(true);  // shown again: counts afresh
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_TRUE(arrow.ActiveSelf()) << "a paused game keeps it shown";
    Time::SetTimeScale(1.0f);
    Step(16);
    EXPECT_FALSE(arrow.ActiveSelf());
}

}  // namespace
}  // namespace engine
