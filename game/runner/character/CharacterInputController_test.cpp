/*
 * Drives the runner's controller through a small rig and checks lanes, jumps, slides, flight and
 * the tutorial gate. The fixture starts a fresh run for each test, with the runner moving in the
 * middle lane. Input tests queue touches or keys and then call Step, because the controller reads
 * them during a frame; the others call its methods directly and read the state back at once.
 */
#include "game/runner/character/CharacterInputController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Platform.h"
#include "engine/input/Input.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class CharacterInputControllerTest : public testsupport::EngineTest {
protected:
    CharacterInputControllerTest() {
        testing::RegisterAllTypes();
        engine::Screen::SetSize(1000, 2000);
        rig = std::make_unique<testing::RunnerRig>();
        // Ends with StartMoving, without which the controller would ignore lane changes, jumps and
        // slides.
        rig->StartRun();
    }

    CharacterInputController& Runner() { return *rig->controller; }

    // A finger put down at `from`, then moved by (dx, dy) pixels, a frame each.
    void Swipe(engine::Vector2 from, float dx, float dy) {
        // Press and move get a frame each, so the start point is recorded before the distance is
        // measured. The finger stays down afterwards: queue an Ended touch before another swipe.
        engine::Input::QueueTouch(0, engine::TouchPhase::Began, from);
        Step();
        engine::Input::QueueTouch(0, engine::TouchPhase::Moved, engine::Vector2{from.x + dx, from.y + dy});
        Step();
    }

    // Held by pointer so that it can be built in the constructor body, after the types are
    // registered and the screen size is set.
    std::unique_ptr<testing::RunnerRig> rig;
};

TEST_F(CharacterInputControllerTest, ASwipeMustPassAHundredthOfTheScreenWidth) {
    // 10 px of a 1000 px wide screen is exactly 0.01: nothing yet, and the touch stays watched.
    Swipe(engine::Vector2{500, 500}, 10.0f, 0.0f);
    EXPECT_EQ(Runner().CurrentLane(), 1);
    // Distance counts from where the finger went down: 512 - 500 is 12 px, or 0.012 of the width.
    // Measured from the last position, 510, it would be only 0.002 and give no move.
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, engine::Vector2{512, 500});
    Step();
    EXPECT_EQ(Runner().CurrentLane(), 2);
    // One touch gives one move.
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, engine::Vector2{300, 500});
    Step();
    EXPECT_EQ(Runner().CurrentLane(), 2);
}

TEST_F(CharacterInputControllerTest, SwipesBySideAndByHeightMeasureBothAgainstTheWidth) {
    // 15 px of a 2000 px tall screen would be under the threshold; of its 1000 px width it
    // is over, and the width is what counts.
    Swipe(engine::Vector2{500, 500}, 0.0f, 15.0f);
    EXPECT_TRUE(Runner().IsJumping());
    // The finger must lift before the next swipe, since a touch that has already given a move
    // gives no other.
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, engine::Vector2{500, 515});
    Step();
    Swipe(engine::Vector2{500, 500}, 0.0f, -15.0f);
    EXPECT_TRUE(Runner().IsSliding());
    EXPECT_FALSE(Runner().IsJumping()) << "a slide ends the jump";
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, engine::Vector2{500, 485});
    Step();
    // A diagonal with equal sides is a lane change.
    Swipe(engine::Vector2{500, 500}, -20.0f, 20.0f);
    EXPECT_EQ(Runner().CurrentLane(), 0);
}

TEST_F(CharacterInputControllerTest, KeysAreReadInTheirOrderAndOnlyWithoutASingleTouch) {
    // Both taps are queued before a single Step so that they compete within one frame.
    engine::Input::QueueKeyTap(engine::KeyCode::UpArrow);
    engine::Input::QueueKeyTap(engine::KeyCode::LeftArrow);
    Step();
    EXPECT_EQ(Runner().CurrentLane(), 0) << "left comes before up";
    EXPECT_FALSE(Runner().IsJumping());

    engine::Input::QueueTouch(0, engine::TouchPhase::Began, engine::Vector2{100, 100});
    Step();
    engine::Input::QueueKeyTap(engine::KeyCode::RightArrow);
    Step();
    EXPECT_EQ(Runner().CurrentLane(), 0) << "one finger on the screen: keys are not read";

    // Finger 0 is still down, so this makes two touches.
    engine::Input::QueueTouch(1, engine::TouchPhase::Began, engine::Vector2{900, 100});
    Step();
    engine::Input::QueueKeyTap(engine::KeyCode::RightArrow);
    Step();
    EXPECT_EQ(Runner().CurrentLane(), 1) << "two fingers: keys are read";
}

TEST_F(CharacterInputControllerTest, LanesStopAtTheEdgesAndMovesWaitForTheRun) {
    Runner().ChangeLane(-1);
    Runner().ChangeLane(-1);
    EXPECT_EQ(Runner().CurrentLane(), 0);
    // Lane 0 lies one laneOffset to the left of the centre lane; the second call above asked for a
    // lane beyond it and changed nothing.
    EXPECT_FLOAT_EQ(Runner().TargetPosition().x, -rig->track->laneOffset);
    Runner().ChangeLane(+1);
    Runner().ChangeLane(+1);
    Runner().ChangeLane(+1);
    EXPECT_EQ(Runner().CurrentLane(), 2);

    Runner().StopMoving();
    Runner().ChangeLane(-1);
    Runner().Jump();
    Runner().Slide();
    EXPECT_EQ(Runner().CurrentLane(), 2);
    EXPECT_FALSE(Runner().IsJumping() || Runner().IsSliding());
}

TEST_F(CharacterInputControllerTest, TheLaneCameraFollowsTheLaneAndTheAnchorFollowsAFlight) {
    auto& camera = engine::SceneObject::Create("Cameras").AddComponent<CharacterCamera>();
    auto& anchor = engine::SceneObject::Create("Anchor").AddComponent<CharacterCameraAnchor>();
    // The rig leaves both references unset, so this test supplies them.
    Runner()._camera = &camera;
    Runner().cameraAnchor = &anchor;
    Runner().ChangeLane(+1);
    EXPECT_EQ(camera.CurrentLane(), 2);
    // Init returns the runner to the starting lane and must take the camera back with it.
    Runner().Init();
    EXPECT_EQ(camera.CurrentLane(), 1);

    Runner().laneChangeSpeed = 30.0f;
    Runner().Fly(5.0f);
    Step(5);
    const float height = rig->collider->GetTransform().LocalPosition().y;
    // Rules out a match in which body and anchor both simply stayed at zero.
    EXPECT_GT(height, 0.0f);
    EXPECT_FLOAT_EQ(anchor.PositionY(), height);
}

TEST_F(CharacterInputControllerTest, WhileFlyingNoJumpOrSlideStarts) {
    Runner().Fly(5.0f);
    Runner().Jump();
    Runner().Slide();
    EXPECT_FALSE(Runner().IsJumping() || Runner().IsSliding());
    Runner().StopFlying();
    // Landing still counts as flying(), which is true for any state but NotFlying.
    EXPECT_EQ(Runner().flyState, CharacterInputController::FlyState::Landing);
}

TEST_F(CharacterInputControllerTest, InTheTutorialAMoveNeedsItsLevelAndItsRelease) {
    rig->track->SetIsTutorial(true);
    // The tutorial checks the live track manager; the rig's is never woken.
    engine::SceneObject& live = engine::SceneObject::Create("LiveTrack");
    live.AddComponent<TrackManager>().SetIsTutorial(true);
    Runner().currentTutorialLevel = 1;
    Runner().releaseInput = {true, true, false, false};
    // With level 1 and releases 0 and 1 set, moves 0 and 1 pass; move 2 is above the level and its
    // release is unset.
    EXPECT_TRUE(Runner().TutorialMoveCheck(0));
    EXPECT_TRUE(Runner().TutorialMoveCheck(1));
    EXPECT_FALSE(Runner().TutorialMoveCheck(2));
    // The flag starts out false and is raised by the checks above, so TutorialMoveCheck is not a
    // pure query.
    EXPECT_TRUE(Runner().tutorialWaitingForValidation);
    // A downward swipe falls back to a jump while sliding is not yet allowed.
    Swipe(engine::Vector2{500, 500}, 0.0f, -30.0f);
    EXPECT_TRUE(Runner().IsJumping());
    EXPECT_FALSE(Runner().IsSliding());
}

}  // namespace
}  // namespace game
