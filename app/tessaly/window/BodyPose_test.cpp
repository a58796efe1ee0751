/*
 * Checks the pose arithmetic by building readings by hand and passing them to BodyPose::For, so no
 * animator or scene is needed. Points and colours then go through Apply and Tint, and the limits
 * leave some slack around the exact results.
 */
#include "app/tessaly/window/BodyPose.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaly::window {
namespace {

using engine::Vector3;
using Motion = BodyPose::Motion;

// Where the crown of the head (1.9 up) and a foot (on the ground) go in each motion, for a
// body standing at (2, 0, 5) facing +z.
TEST(BodyPoseTest, EachMotionMovesTheHeadAndFeetAsItReads) {
    // Away from the world's origin on purpose: a lean taken about the wrong point would swing the
    // body by these offsets and break the height limits.
    const Vector3 origin{2.0f, 0.0f, 5.0f};
    const Vector3 head = origin + Vector3{0.0f, 1.9f, 0.0f};
    const Vector3 foot = origin + Vector3{0.1f, 0.0f, 0.0f};
    struct Case {
        const char* name;
        BodyPose::Reading reading;
        float headHeightAtMost;
        float footHeightAtLeast;
    };
    // Half a second is past the jump's 0.15 s ramp and one second past the fall's 0.35 s, so the
    // poses are complete. The slide puts the head at 1.9 * 0.45 = 0.855.
    for (const Case& c : std::vector<Case>{
             {"running stands tall", {Motion::Other, 0.5f}, 1.91f, -0.01f},
             {"sliding is lower", {Motion::Slide, 0.5f}, 0.9f, -0.01f},
             {"jumping tucks the legs", {Motion::Jump, 0.5f}, 1.91f, 0.4f},
             {"dead lies on the ground", {Motion::Death, 1.0f, 0.0f, true}, 0.4f, -0.01f},
             {"dead from the last life too", {Motion::Death, 1.0f, 0.0f, false}, 0.4f, -0.01f},
         }) {
        BodyPose pose = BodyPose::For(c.reading, origin, engine::Quaternion());
        EXPECT_LE(pose.Apply(head).y, c.headHeightAtMost) << c.name;
        EXPECT_GE(pose.Apply(foot).y, c.footHeightAtLeast) << c.name;
    }
}

TEST(BodyPoseTest, AHitThrowsTheHeadBackAndALaneChangeLeansIntoTheLane) {
    const Vector3 head{0.0f, 1.9f, 0.0f};
    // The full 30 degrees takes the head to z = -1.9 * sin 30, which is -0.95.
    BodyPose hit = BodyPose::For({Motion::Hit, 0.5f}, {}, engine::Quaternion());
    EXPECT_LT(hit.Apply(head).z, -0.5f) << "back, toward the camera behind the runner";
    // 15 degrees moves the head about 0.49 to the right.
    BodyPose right = BodyPose::For({Motion::Other, 0.5f, 1.0f}, {}, engine::Quaternion());
    EXPECT_GT(right.Apply(head).x, 0.3f);
}

TEST(BodyPoseTest, TheBlinkLightensTheColourButKeepsItsOpacity) {
    BodyPose blinking = BodyPose::For({Motion::Other, 0.0f, 0.0f, false, true}, {}, engine::Quaternion());
    // 0.2 goes 0.6 of the way to white, giving 0.68.
    engine::Color lit = blinking.Tint({0.2f, 0.2f, 0.2f, 0.5f});
    EXPECT_GT(lit.r, 0.6f);
    EXPECT_FLOAT_EQ(lit.a, 0.5f);
    BodyPose steady = BodyPose::For({Motion::Other}, {}, engine::Quaternion());
    EXPECT_FLOAT_EQ(steady.Tint({0.2f, 0.2f, 0.2f, 1.0f}).r, 0.2f);
}

}  // namespace
}  // namespace tessaly::window
