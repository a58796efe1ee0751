/*
 * Drives a camera brain through whole engine frames and reads the result from the brain's own
 * transform. The fixture puts the camera object in the scene first, with a one-second blend; each
 * test then adds virtual cameras, changes them between frames and calls Step, which runs the
 * LateUpdate that places the camera. Thirty steps make one second here, so fifteen are half a
 * blend.
 */
#include "engine/render/CameraBrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/VirtualCameraExtension.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Pins the camera's x at the body stage, and notes every stage it is called at.
class LockX : public VirtualCameraExtension {
public:
    // Must be set before the first frame runs, because the callback writes through it unchecked.
    // The test points it at the fixture's vector.
    std::vector<CameraStage>* stages = nullptr;

    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        stages->push_back(stage);
        // Pinning at Body, before Aim, means the look direction is worked out from the pinned
        // position. Pinned any later, the camera would stand at x = 0 but be aimed as if from the
        // follow position.
        if (stage == CameraStage::Body) {
            state.rawPosition.x = 0.0f;
        }
    }
};

class CameraBrainTest : public testsupport::EngineTest {
protected:
    CameraBrainTest() {
        SceneObject& main = SceneObject::Create("Main");
        main.AddComponent<Camera>();
        _brain = &main.AddComponent<CameraBrain>();
        _brain->SetDefaultBlend(1.0f);
    }

    // Cameras made here differ only in x, so x alone tells which one the brain follows. Each is
    // enabled as it is added, so the order of the calls decides ties in priority.
    VirtualCamera& Lane(const char* name, float x) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition({x, 3, -5});
        return o.AddComponent<VirtualCamera>();
    }

    float CameraX() const { return _brain->GetTransform().Position().x; }

    CameraBrain* _brain = nullptr;
    std::vector<CameraStage> _stages;
};

TEST_F(CameraBrainTest, TheLiveCameraIsTheHighestPriorityAndTheLatestEnabledAmongEquals) {
    VirtualCamera& left = Lane("Left", -2);
    VirtualCamera& center = Lane("Center", 0);
    VirtualCamera& right = Lane("Right", 2);
    Step();
    EXPECT_EQ(_brain->ActiveVirtualCamera(), &right);
    EXPECT_FLOAT_EQ(CameraX(), 2.0f) << "the first live camera is cut to";

    // 20 beats the default of 10. ChooseLive works out the answer on the spot, so no frame is
    // needed, and the real camera does not move.
    center.SetPriority(20);
    EXPECT_EQ(CameraBrain::ChooseLive(), &center);
    center.GetSceneObject().SetActive(false);
    EXPECT_EQ(CameraBrain::ChooseLive(), &right);
    // Switching the object off and on enables the camera anew, which gives it a larger sequence
    // number than Right's and so wins the tie.
    left.GetSceneObject().SetActive(false);
    left.GetSceneObject().SetActive(true);
    EXPECT_EQ(CameraBrain::ChooseLive(), &left);
    // Disabling the component takes a camera out of the choice just as deactivating its object
    // does. Center is still inactive, so none remain.
    left.SetEnabled(false);
    right.SetEnabled(false);
    EXPECT_EQ(CameraBrain::ChooseLive(), nullptr);
    Step();
    EXPECT_FLOAT_EQ(CameraX(), 2.0f) << "with no live camera the camera stays";
}

TEST_F(CameraBrainTest, ASwitchBlendsOverTheBlendTimeAndAZeroBlendCuts) {
    VirtualCamera& left = Lane("Left", -2);
    VirtualCamera& right = Lane("Right", 2);
    // Right was enabled last and would win the tie; with it off, the first frame cuts to Left.
    right.GetSceneObject().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(CameraX(), -2.0f);

    right.GetSceneObject().SetActive(true);
    left.GetSceneObject().SetActive(false);
    Step(15);  // half of the one-second blend, eased in and out: half the way
    EXPECT_TRUE(_brain->IsBlending());
    // Half of the 4 units from -2 to 2 brings x to 0.
    EXPECT_NEAR(CameraX(), 0.0f, 1e-4f);
    Step(15);
    EXPECT_FALSE(_brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraX(), 2.0f);

    _brain->SetDefaultBlend(0.0f);
    // Right stays on, but Left is now the latest enabled among equals.
    left.GetSceneObject().SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(CameraX(), -2.0f);
}

// Lane cameras following a runner: a blend between them moves on with the runner instead of
// falling behind it, and eases only the difference between the two cameras.
TEST_F(CameraBrainTest, ABlendMovesAlongWithAMovingTarget) {
    SceneObject& runner = SceneObject::Create("Runner");
    VirtualCamera& left = Lane("Left", 0);
    VirtualCamera& right = Lane("Right", 0);
    // With a follow target the pipeline ignores the camera's own position, so the x given to Lane
    // has no effect here.
    left.SetFollow(&runner.GetTransform());
    left.SetFollowOffset({-2, 3, -5});
    right.SetFollow(&runner.GetTransform());
    right.SetFollowOffset({2, 3, -5});
    right.GetSceneObject().SetActive(false);
    Step();

    right.GetSceneObject().SetActive(true);
    left.GetSceneObject().SetActive(false);
    // The first frame of the blend, with the runner still at the origin. The 14 frames of the loop
    // bring it to 15, half of the blend.
    Step();
    for (int frame = 1; frame < 15; ++frame) {
        // Moved between frames, so the camera sees the new position even though its object comes
        // before the runner in the scene.
        runner.GetTransform().SetPosition({0, 0, 10.0f * static_cast<float>(frame)});
        Step();
        // Both offsets have z = -5, so there is no difference in z to ease: in frame 14 the runner
        // is at 140 and the camera must be at 135, with no lag.
        EXPECT_FLOAT_EQ(_brain->GetTransform().Position().z, runner.GetTransform().Position().z - 5.0f) << frame;
    }
    EXPECT_NEAR(CameraX(), 0.0f, 1e-4f) << "half way across after half the blend";
}

TEST_F(CameraBrainTest, ThePipelineFollowsAimsShakesAndLetsExtensionsRewriteIt) {
    SceneObject& runner = SceneObject::Create("Runner");
    runner.GetTransform().SetPosition({5, 1, 10});
    VirtualCamera& camera = Lane("Chase", 0);
    camera.SetFollow(&runner.GetTransform());
    camera.SetFollowOffset({0, 2, -5});
    camera.SetLookAt(&runner.GetTransform());
    // A gain of 0 cancels the shake but still runs the Noise stage, so the extension is called
    // there too and the resting pose is exact.
    camera.SetAmplitudeGain(0.0f);
    camera.SetNoiseAmplitude({1, 1, 0});
    camera.GetSceneObject().AddComponent<LockX>().stages = &_stages;
    Step();
    // Four entries after one frame also show that the pipeline ran just once in it.
    EXPECT_EQ(_stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                                 CameraStage::Finalize}));
    // Following gives (5, 1 + 2, 10 - 5) = (5, 3, 5), and the extension then sets x to 0.
    Vector3 rest = _brain->GetTransform().Position();
    EXPECT_EQ(rest, Vector3(0, 3, 5)) << "followed with the offset, x pinned by the extension";
    Vector3 forward = _brain->GetTransform().Forward();
    Vector3 toRunner = (Vector3(5, 1, 10) - rest).Normalized();
    EXPECT_NEAR(Vector3::Dot(forward, toRunner), 1.0f, 1e-4f);

    camera.SetAmplitudeGain(1.0f);
    // Each frame now advances the noise time by 20/30, so the 30 frames below sample about 20
    // units of noise.
    camera.SetFrequencyGain(20.0f);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Step();
        largest = std::max(largest, (_brain->GetTransform().Position() - rest).Magnitude());
    }
    EXPECT_GT(largest, 0.05f) << "a shake moves the camera";
    // The shake reaches about 1 on x and on y, so at most about 1.41 together. x moves too, as the
    // extension pins it only before the noise is added.
    EXPECT_LT(largest, 1.5f) << "within the amplitude";

    camera.SetAmplitudeGain(0.0f);
    camera.SetFrequencyGain(0.0f);
    // With no amplitude the offset is zero whatever the noise time has reached, so the position
    // must match exactly.
    Step();
    EXPECT_EQ(_brain->GetTransform().Position(), rest);
}

}  // namespace
}  // namespace engine
