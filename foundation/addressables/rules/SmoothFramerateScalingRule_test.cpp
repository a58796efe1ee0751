/*
 * Checks the limit rule against a table of frame times, supplied by a lambda so that the engine's
 * clock plays no part.
 */
#include "foundation/addressables/rules/SmoothFramerateScalingRule.h"

#include <gtest/gtest.h>

#include <vector>

namespace foundation {
namespace {

TEST(SmoothFramerateScalingRuleTest, ScalesLinearlyBetweenTheFrameratesAndRoundsHalvesToEven) {
    struct Case {
        int minFramerate, maxFramerate, minOperations, maxOperations;
        float frameSeconds;
        int expected;
    };
    // At 45 fps between 30 and 60, t is 0.5 and 1 + 3 * 0.5 = 2.5 rounds to 2, while 1.5 also
    // rounds to 2. Equal framerates give the minimum, and a zero frame time counts as infinitely
    // fast, giving the maximum.
    const std::vector<Case> cases{
        {30, 60, 1, 4, 1.0f / 20.0f, 1},  {30, 60, 1, 4, 1.0f / 30.0f, 1}, {30, 60, 1, 4, 1.0f / 45.0f, 2},
        {30, 60, 1, 4, 1.0f / 60.0f, 4},  {30, 60, 1, 4, 1.0f / 240.0f, 4}, {0, 4, 2, 3, 0.5f, 2},
        {0, 4, 1, 2, 0.5f, 2},            {30, 30, 3, 9, 0.001f, 3},        {30, 60, 1, 4, 0.0f, 4},
    };
    for (const Case& c : cases) {
        SmoothFramerateScalingRule rule(c.minFramerate, c.maxFramerate, c.minOperations, c.maxOperations,
                                        [&c] { return c.frameSeconds; });
        EXPECT_EQ(rule.MaxConcurrentOperations(), c.expected)
            << c.minFramerate << "-" << c.maxFramerate << " fps, " << c.minOperations << "-" << c.maxOperations
            << " ops, frame of " << c.frameSeconds << " s";
    }
}

}  // namespace
}  // namespace foundation
