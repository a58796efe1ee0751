/*
 * Checks the rounding of length times frame rate.
 */
#include "foundation/gameutils/AnimationUtils.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(AnimationUtils, FrameCountRoundsHalvesToEven) {
    struct Case {
        float length;
        float fps;
        int frames;
    };
    // 0.125 is exact in binary, so the products are true halves: 2.5 goes down to 2, 3.5 up to 4.
    for (Case c : {Case{1.5f, 30.0f, 45}, Case{0.125f, 20.0f, 2}, Case{0.125f, 28.0f, 4}, Case{0.0f, 30.0f, 0},
                   Case{1.0f / 3.0f, 30.0f, 10}}) {
        engine::AnimationClip clip("clip", c.length, c.fps);
        EXPECT_EQ(AnimationUtils::FrameCount(clip), c.frames) << c.length << " s at " << c.fps;
    }
}

}  // namespace
}  // namespace foundation
