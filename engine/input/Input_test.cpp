/*
 * Queues raw events, steps the engine and compares what a component reads from Input in its Update
 * with the expected list of phases, positions and deltas. The probe writes into a vector owned by
 * the fixture, so a test can check several frames at once after its last step. Key and mouse
 * button state is read from Input directly.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Settings.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

struct Seen {
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;
    bool operator==(const Seen&) const = default;
};

// What a swipe reader sees of the single touch, frame by frame.
class TouchProbe : public Component {
public:
    explicit TouchProbe(std::vector<Seen>* seen) : _seen(seen) {}

protected:
    void Update() override {
        // Frames without a touch leave no entry, so extra steps after the end do not lengthen the
        // list.
        if (Input::TouchCount() == 1) {
            Touch t = Input::GetTouch(0);
            _seen->push_back({t.phase, t.position, t.deltaPosition});
        }
    }

private:
    std::vector<Seen>* _seen;
};

class InputTest : public testsupport::EngineTest {
protected:
    InputTest() { SceneObject::Create("probe").AddComponent<TouchProbe>(&seen); }

    std::vector<Seen> seen;
};

TEST_F(InputTest, ATouchBeginsMovesOverSeveralFramesAndEnds) {
    Input::QueueTouch(0, TouchPhase::Began, {100, 200});
    Step();
    Step();
    Input::QueueTouch(0, TouchPhase::Moved, {150, 200});
    // Both moves land in one frame: the probe sees only the last position, with the delta (50, 0)
    // + (30, 5) = (80, 5).
    Input::QueueTouch(0, TouchPhase::Moved, {180, 205});
    Step();
    Input::QueueTouch(0, TouchPhase::Ended, {300, 210});
    // The first step shows the end, the second removes the touch, hence the count of 0 below.
    Step(2);
    EXPECT_EQ(seen, (std::vector<Seen>{{TouchPhase::Began, {100, 200}, {0, 0}},
                                       {TouchPhase::Stationary, {100, 200}, {0, 0}},
                                       {TouchPhase::Moved, {180, 205}, {80, 5}},
                                       {TouchPhase::Ended, {300, 210}, {120, 5}}}));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AQuickSwipeWithinOneFrameStillBeginsWhereTheFingerWentDown) {
    Input::QueueTouch(0, TouchPhase::Began, {100, 200});
    Input::QueueTouch(0, TouchPhase::Moved, {400, 200});
    Input::QueueTouch(0, TouchPhase::Ended, {420, 200});
    // Frame one takes the begin. The move and the end wait and apply together in frame two, 300 +
    // 20 = 320, and frame three drops the touch.
    Step(3);
    EXPECT_EQ(seen,
              (std::vector<Seen>{{TouchPhase::Began, {100, 200}, {0, 0}}, {TouchPhase::Ended, {420, 200}, {320, 0}}}));
}

TEST_F(InputTest, TheMousesPrimaryButtonIsFingerZero) {
    Input::QueueMouseMove({10, 10});  // not held: no touch
    Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 10));
    Input::QueueMouse(0, true, {100, 200});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    Input::QueueMouseMove({160, 200});
    // Comes after the move in the same frame, so it would disturb the Moved entry if it produced a
    // touch event.
    Input::QueueMouse(1, true, {160, 200});  // other buttons are no finger
    Step();
    EXPECT_TRUE(Input::GetMouseButton(1));
    Input::QueueMouse(0, false, {170, 200});
    Step(2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(seen, (std::vector<Seen>{{TouchPhase::Began, {100, 200}, {0, 0}},
                                       {TouchPhase::Moved, {160, 200}, {60, 0}},
                                       {TouchPhase::Ended, {170, 200}, {10, 0}}}));
}

TEST_F(InputTest, WithTheSettingOffTheMouseMakesNoTouches) {
    Settings::Set("input.mouse_as_touch", false);
    Input::QueueMouse(0, true, {100, 200});
    Step();
    // The press still registers as a key, because only the conversion to a touch depends on the
    // setting.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine
