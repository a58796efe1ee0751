/*
 * Loads a small scene with a camera rig and checks which lane camera is live, how a shake starts
 * and ends, and how an axis lock changes a camera's position. The fixture collects the cameras in
 * lane order, so a lane number is also an index into the list. The shake test depends on frame
 * timing, while the others check their result straight after the call.
 */
#include "game/runner/cameras/CharacterCamera.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTestDriver.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/runner/cameras/LockCameraOnPlane.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class CharacterCameraTest : public testsupport::EngineTest {
protected:
    CharacterCameraTest() {
        // Types are registered before the scene loads, since its JSON refers to components by
        // their registered names.
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        // Only the centre camera starts active, which matches the rig's default lane 1.
        engine::Assets::AddDocument("scenes/Cameras", nlohmann::json::parse(R"({"type": "Scene", "objects": [
          {"name": "Rig", "components": [{"type": "CharacterCamera", "fields": {
            "_leftCamera": {"ref": "left"}, "_centerCamera": {"ref": "center"}, "_rightCamera": {"ref": "right"}}}],
           "children": [
             {"id": "left", "name": "Left", "active": false, "components": [{"type": "VirtualCamera"}]},
             {"id": "center", "name": "Center", "components": [{"type": "VirtualCamera"}]},
             {"id": "right", "name": "Right", "active": false, "components": [{"type": "VirtualCamera"}]}]}]})"));
        engine::SceneManager::LoadSceneNow("Cameras");
        rig = engine::UiTestDriver::Find("Rig")->GetComponent<CharacterCamera>();
        // This order makes index 0 the left, 1 the centre and 2 the right camera, the same numbers
        // as the lanes.
        for (const char* lane : {"Left", "Center", "Right"}) {
            cameras.push_back(rig->GetTransform().Find(lane)->GetSceneObject().GetComponent<engine::VirtualCamera>());
        }
    }

    // One digit per camera from left to right, so "010" means that only the centre one is on.
    std::string Live() const {
        std::string live;
        for (engine::VirtualCamera* camera : cameras) {
            live += camera->GetSceneObject().ActiveSelf() ? "1" : "0";
        }
        return live;
    }

    CharacterCamera* rig = nullptr;
    std::vector<engine::VirtualCamera*> cameras;
};

TEST_F(CharacterCameraTest, OneLiveCameraPerLane) {
    struct Case {
        int lane;
        const char* live;
        int current;
    };
    // Lanes 5 and -1 cover values out of range: no camera is live, but the centre one is still
    // reported as current.
    for (Case c : {Case{0, "100", 0}, Case{2, "001", 2}, Case{1, "010", 1}, Case{5, "000", 1}, Case{-1, "000", 1}}) {
        rig->ChangeLane(c.lane);
        EXPECT_EQ(Live(), c.live) << c.lane;
        EXPECT_EQ(rig->GetCurrentCamera(), cameras[static_cast<std::size_t>(c.current)]) << c.lane;
    }
}

TEST_F(CharacterCameraTest, AShakeResetsTheCameraItBeganOn) {
    rig->ChangeLane(0);
    rig->ShakeCamera();
    EXPECT_FLOAT_EQ(cameras[0]->AmplitudeGain(), 1.0f);
    EXPECT_FLOAT_EQ(cameras[0]->FrequencyGain(), 20.0f);
    // Changing lane in mid-shake proves that the reset goes to the camera the shake began on, not
    // to the current one.
    rig->ChangeLane(2);
    // At 30 frames a second 8 frames are about 0.27 s, and two more bring it to 0.33 s, just past
    // the shake's 0.3 s.
    Step(8);
    EXPECT_FLOAT_EQ(cameras[0]->FrequencyGain(), 20.0f) << "0.3 s have not passed";
    Step(2);
    EXPECT_FLOAT_EQ(cameras[0]->AmplitudeGain(), 0.0f);
    EXPECT_FLOAT_EQ(cameras[0]->FrequencyGain(), 0.0f);
    EXPECT_FLOAT_EQ(cameras[2]->FrequencyGain(), 1.0f) << "the lane changed meanwhile: its camera was not shaken";
}

TEST_F(CharacterCameraTest, TheAxisLockPinsChosenAxesOfThePlacedCamera) {
    engine::VirtualCamera& camera = *cameras[1];
    // All axes start at 9, so an axis that was left unlocked is easy to tell from a pinned one.
    camera.GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    auto& lock = camera.GetSceneObject().AddComponent<LockCameraOnPlane>();
    lock.lockX = true;
    lock.positionX = 0.5f;
    lock.lockZ = true;
    lock.positionZ = -3.0f;
    // Runs the camera's stages directly, without stepping a frame. Only y keeps its 9, as lockY
    // was left off.
    camera.UpdateCameraState(0.0f);
    EXPECT_EQ(camera.State().rawPosition, (engine::Vector3{0.5f, 9.0f, -3.0f}));
}

}  // namespace
}  // namespace game
