/*
 * Pins down what one engine frame does and in which order, how frame time is clamped and scaled,
 * and when RunFrames stops. A probe component and two small tasks write words into a shared
 * journal, which is compared with the expected sequence; the other tests read Time's counters
 * instead. The tasks and the probe hold a plain pointer to the journal, so it must outlive them.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

Task<void> NoteNextFrame(Journal* journal) {
    co_await NextFrame();
    journal->push_back("task");
}

Task<void> NoteEndOfFrame(Journal* journal) {
    co_await EndOfFrame();
    journal->push_back("end-of-frame");
}

// On its second frame, queues one of each kind of wait and its own destruction.
class FrameProbe : public Component {
public:
    explicit FrameProbe(Journal* journal) : _journal(journal) {}

protected:
    void Start() override { _journal->push_back("start"); }
    void Update() override {
        _journal->push_back("update");
        // All three requests are made in the same Update, so their order in the journal comes from
        // the engine's frame sections. The next-frame task is not tied to the probe: it still
        // resumes in frame 3, after the object is gone.
        if (++_frames == 2) {
            NoteNextFrame(_journal).Forget();
            NoteEndOfFrame(_journal).Forget();
            Destroy(GetSceneObject());
        }
    }
    void LateUpdate() override { _journal->push_back("late"); }
    void OnDestroy() override { _journal->push_back("destroy"); }

private:
    Journal* _journal;
    int _frames = 0;
};

class EngineJournalTest : public testsupport::EngineTest {
protected:
    Journal journal;
};

TEST_F(EngineJournalTest, FrameSectionsRunInTheFixedOrder) {
    SceneObject::Create("probe").AddComponent<FrameProbe>(&journal);
    Step(3);
    EXPECT_EQ(journal, (Journal{"start", "update", "late",                      // frame 1
                                "update", "end-of-frame", "destroy",          // frame 2: no LateUpdate once doomed
                                "task"}));                                    // frame 3
}

TEST_F(EngineJournalTest, TheFrameDeltaIsClampedAndTimeScaleOnlySlowsScaledTime) {
    // Half a second is cut to kMaxFrameDelta, 0.1, and the cut applies to the unscaled delta too.
    GetEngine().Step(0.5);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(0.0f);
    GetEngine().Step(1.0 / 30.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // Unscaled time adds both frames, 0.1 + 0.0333. Scaled time stays at 0.1, because the second
    // frame counted for 0 at time scale 0.
    EXPECT_NEAR(Time::UnscaledTime(), 0.1 + 1.0 / 30.0, 1e-9);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.1, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(EngineJournalTest, RunFramesStopsWhenTheGameQuits) {
    class Quitter : public Component {
    protected:
        void Update() override {
            // The frame count already includes the running frame, so this fires during the fifth
            // Step. That Step still finishes and is counted, and the loop ends before a sixth.
            if (Time::FrameCount() == 5) {
                Application::Quit();
            }
        }
    };
    SceneObject::Create("q").AddComponent<Quitter>();
    EXPECT_EQ(GetEngine().RunFrames(100), 5);
}

// The headless game's menu presses run after each frame, and a quit asked for there stops the
// loop before the next; a caller waiting on a state of its own ends the loop there.
TEST_F(EngineJournalTest, RunFramesCallsBackAfterEveryFrameUntilTheGameQuitsOrTheCallbackIsDone) {
    std::vector<std::int64_t> seen;
    auto note = [&seen] {
        seen.push_back(Time::FrameCount());
        if (Time::FrameCount() == 5) {
            Application::Quit();
        }
    };
    // The callback returns nothing, so only the frame limit ends this run, after frames 1 and 2.
    EXPECT_EQ(GetEngine().RunFrames(2, Engine::kFixedStep, note), 2);
    // A callback returning bool ends the loop with true: frame 3 is run and counted, but not noted
    // in `seen`.
    EXPECT_EQ(GetEngine().RunFrames(Engine::kUntilQuit, Engine::kFixedStep, [] { return Time::FrameCount() == 3; }), 1);
    // Goes on with frames 4 and 5; the quit asked for after frame 5 stops the loop, so 2 frames
    // were run.
    EXPECT_EQ(GetEngine().RunFrames(Engine::kUntilQuit, Engine::kFixedStep, note), 2);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 4, 5}));
}

}  // namespace
}  // namespace engine
