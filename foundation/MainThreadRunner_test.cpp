/*
 * Drives the runner through scene loads and stepped frames: posted work shows no effect until Step
 * runs the frame. The fixture supplies an empty scene, a run counter and a log capture, which is
 * where failures of Run become visible since it returns nothing.
 */
#include "foundation/MainThreadRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

class MainThreadRunnerTest : public testsupport::EngineTest {
protected:
    MainThreadRunnerTest() {
        // The runner's state is static and would carry over from one test to the next, so it is
        // cleared at both ends.
        MainThreadRunner::Reset();
        engine::Assets::AddDocument("scenes/Empty", {{"type", "Scene"}, {"objects", nlohmann::json::array()}});
    }
    ~MainThreadRunnerTest() override { MainThreadRunner::Reset(); }

    void LoadFirstScene() {
        // Has to precede the load, because the set-up happens in that load's event.
        MainThreadRunner::Install();
        engine::SceneManager::LoadSceneNow("Empty");
    }

    engine::LogCapture log;
    int runs = 0;
    std::function<void()> count = [this] { ++runs; };
};

TEST_F(MainThreadRunnerTest, BeforeTheFirstSceneRunFailsLoudlyAndRunsNothing) {
    MainThreadRunner::Run(count);
    // Checked before any Step because the refusal is logged inside Run itself.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[MainThreadRunner]"), 1);
    Step(2);
    EXPECT_EQ(runs, 0);
}

TEST_F(MainThreadRunnerTest, TheFirstSceneLoadSetsItUpOnce) {
    LoadFirstScene();
    ASSERT_TRUE(MainThreadRunner::IsSetUp());
    // Makes a second set-up detectable: a fresh source would bring a live token, and the count
    // below would be 1 instead of 0.
    MainThreadRunner::StopAll();
    engine::SceneManager::LoadSceneNow("Empty");  // a second load does not set it up anew
    MainThreadRunner::Run(count);
    Step(1);
    EXPECT_EQ(runs, 0);
}

TEST_F(MainThreadRunnerTest, ActionsRunInALaterFrameInPostingOrder) {
    LoadFirstScene();
    std::vector<int> order;
    MainThreadRunner::Run([&] { order.push_back(1); });
    MainThreadRunner::Run([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadRunnerTest, StopAllSilencesOnlyTheRunnersOwnToken) {
    LoadFirstScene();
    engine::CancellationTokenSource caller;
    MainThreadRunner::Run(count);  // posted before StopAll, still not begun when it comes
    MainThreadRunner::StopAll();
    MainThreadRunner::Run(count);
    MainThreadRunner::Run(count, caller.Token());
    Step(1);
    // Of the three posted actions, the two with the runner's token are dropped, including the one
    // posted before StopAll; only the one with the caller's token runs.
    EXPECT_EQ(runs, 1);

    caller.Cancel();
    MainThreadRunner::Run(count, caller.Token());
    Step(1);
    EXPECT_EQ(runs, 1);
    // No warning means StopAll found a source to cancel; no error means the dropped actions stayed
    // silent.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MainThreadRunnerTest, AThrowingActionIsLoggedOnce) {
    LoadFirstScene();
    MainThreadRunner::Run([] { throw std::runtime_error("action failed"); });
    MainThreadRunner::Run([] { throw engine::OperationCanceledException(); });
    Step(2);
    // Two actions throw but one error is logged, as OperationCanceledException counts as a
    // cancellation.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "action failed"), 1);
}

TEST_F(MainThreadRunnerTest, RunTaskEndsWithTheActionsOutcome) {
    LoadFirstScene();
    auto ran = engine::Start(MainThreadRunner::RunTask(count));
    auto failed = engine::Start(MainThreadRunner::RunTask([] { throw std::runtime_error("boom"); }));
    engine::CancellationTokenSource source;
    // Cancelled before posting, yet the task ends only at the Step, when the token is read.
    source.Cancel();
    auto canceled = engine::Start(MainThreadRunner::RunTask(count, source.Token()));
    EXPECT_FALSE(ran.IsDone());
    Step(1);
    EXPECT_TRUE(ran.IsDone() && !ran.IsFaulted() && !ran.IsCanceled());
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_TRUE(canceled.IsCanceled());
    // The counter was posted twice; the cancelled one never ran.
    EXPECT_EQ(runs, 1);
}

TEST_F(MainThreadRunnerTest, OtherThreadsHandWorkToTheMainThread) {
    LoadFirstScene();
    std::thread::id ranOn;
    std::thread worker([&] { MainThreadRunner::Run([&] { ranOn = std::this_thread::get_id(); }); });
    // After the join the action is certainly posted, and the worker no longer touches anything
    // shared. If the action never ran, ranOn would keep its default id, which matches no running
    // thread, and the check would fail.
    worker.join();
    Step(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace foundation
