/*
 * Checks each easing curve at its start, middle and end, and that input outside 0..1 gives the
 * same result as the nearest end.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

TEST(EaseTest, EveryCurveRunsFromZeroToOneThroughItsMidpoint) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},      {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f},    {Ease::InSine, 0.2928932f},
        {Ease::OutSine, 0.7071068f}, {Ease::InOutSine, 0.5f},  {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},
    };
    for (const auto& c : cases) {
        // All curves share one loop, so a failure needs the curve's number to be traceable.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
        // Exact equality holds because clamping hands both calls the same fraction.
        EXPECT_EQ(EaseValue(c.ease, -2.0f), EaseValue(c.ease, 0.0f));
        EXPECT_EQ(EaseValue(c.ease, 3.0f), EaseValue(c.ease, 1.0f));
    }
}

}  // namespace
}  // namespace engine
