/*
 * Drives the queue by hand, one Update at a time, and checks which requests ran, which were
 * aborted and what their awaiters received. The first group uses requests that finish on command
 * and a rule whose limit can change between pumps, so each step of the queue can be seen alone.
 * The second group loads a catalogued sprite and reads the engine's reference counts, which show
 * whether a cancelled, removed or delivered load is still held. An outcome takes at least two
 * pumps: one starts the request, a later one settles it.
 */
#include "foundation/addressables/AddressableLoadQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "foundation/addressables/AddressableExtensions.h"
#include "foundation/addressables/AddressableTestFixture.h"
#include "foundation/addressables/rules/FixedLoadRule.h"

namespace foundation {
namespace {

// A request whose work ends when the test says so.
class ManualRequest final : public AAddressableRequest<int> {
public:
    explicit ManualRequest(engine::CancellationToken token = {}) : AAddressableRequest(std::move(token)) {}

    // May be called before the request runs: TypedRun then returns a task that is already
    // complete, which is how a test gets work that ends while being started.
    void Finish(int value) { _done.TrySetResult(value); }
    void FailWith(const std::string& message) { _done.TrySetException(std::make_exception_ptr(std::runtime_error(message))); }

    int runs = 0;
    int aborts = 0;

protected:
    engine::Task<int> TypedRun() override {
        ++runs;
        return _done.GetTask();
    }
    // Only counts. The task stays open after an abort, so a cancellation seen by an awaiter comes
    // from the queue and not from the request's own work.
    void TypedAbort() override { ++aborts; }

private:
    engine::TaskCompletionSource<int> _done;
};

struct SettableRule final : ILoadLimitRule {
    int MaxConcurrentOperations() const override { return value; }
    int value = 0;
};

// The text of an exception_ptr can only be reached by rethrowing it. An error not derived from
// std::exception would pass through to the test.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Keeps the requests in creation order, so requests[i] and the i-th entry of Runs() speak of the
// same one. The rule is declared before the queue because the queue's initializer reads it, and
// both share the one rule object, so a new value counts from the next pump.
class LoadQueueTest : public testing::AddressableTest {
protected:
    std::shared_ptr<ManualRequest> Request(engine::CancellationToken token = {}) {
        auto request = std::make_shared<ManualRequest>(std::move(token));
        requests.push_back(request);
        return request;
    }
    engine::TaskHandle<int> Enqueue(const std::shared_ptr<ManualRequest>& request, const void* who = nullptr) {
        // Without a key of its own, a request belongs to the fixture's petitioner.
        return engine::Start(queue.Enqueue<int>(who != nullptr ? who : &petitioner, request));
    }
    std::vector<int> Runs() const {
        std::vector<int> runs;
        for (const auto& r : requests) {
            runs.push_back(r->runs);
        }
        return runs;
    }

    int petitioner = 0;
    std::shared_ptr<SettableRule> rule = std::make_shared<SettableRule>();
    AddressableLoadQueue queue{rule};
    std::vector<std::shared_ptr<ManualRequest>> requests;
};

// With a limit of 4, the first pump starts requests 0 to 3. When request 1 finishes, three still
// run, so the budget is 4 - 3 = 1 and only request 4 starts. When 0 and 2 finish, the budget is 4
// - 2 = 2, but only request 5 is waiting, which leaves 3, 4 and 5 running.
TEST_F(LoadQueueTest, SixRequestsWithALimitOfFourStartFourThenOnePerFreedSlot) {
    rule->value = 4;
    EXPECT_FALSE(queue.Update()) << "an empty queue has nothing to do";
    std::vector<engine::TaskHandle<int>> awaiting;
    for (int i = 0; i < 6; ++i) {
        awaiting.push_back(Enqueue(Request()));
    }
    EXPECT_EQ(Runs(), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "nothing starts before a pump";

    EXPECT_TRUE(queue.Update());
    EXPECT_EQ(Runs(), (std::vector<int>{1, 1, 1, 1, 0, 0}));

    requests[1]->Finish(20);
    EXPECT_FALSE(awaiting[1].IsDone()) << "the outcome waits for a pump";
    queue.Update();
    EXPECT_EQ(awaiting[1].Result(), 20);
    EXPECT_EQ(Runs(), (std::vector<int>{1, 1, 1, 1, 1, 0}));

    requests[0]->Finish(10);
    requests[2]->Finish(30);
    queue.Update();
    EXPECT_EQ(Runs(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_EQ(queue.OngoingCount(), 3u);
}

// The first pump has a budget of 1 and spends it on starting the first request, even though that
// one is complete at once. The second pump settles it before counting, finds nothing running and
// gives the slot to the second request.
TEST_F(LoadQueueTest, ARequestThatFinishedBeforeThePumpFreesItsSlotInThatPump) {
    rule->value = 1;
    auto first = Request();
    first->Finish(1);
    engine::TaskHandle<int> firstResult = Enqueue(first);
    engine::TaskHandle<int> secondResult = Enqueue(Request());
    queue.Update();
    EXPECT_EQ(first->Status(), RequestStatus::Succeeded) << "finished while being started";
    EXPECT_EQ(Runs(), (std::vector<int>{1, 0}));

    queue.Update();
    EXPECT_EQ(firstResult.Result(), 1);
    EXPECT_EQ(Runs(), (std::vector<int>{1, 1}));
    EXPECT_FALSE(secondResult.IsDone());
}

TEST_F(LoadQueueTest, TheRuleIsReadAtEveryPumpAndZeroStartsNothing) {
    rule->value = 0;
    engine::TaskHandle<int> waiting = Enqueue(Request());
    Enqueue(Request());
    for (int i = 0; i < 3; ++i) {
        // Update still returns true, because waiting requests count as work even when the limit
        // lets none of them start.
        EXPECT_TRUE(queue.Update());
    }
    EXPECT_EQ(Runs(), (std::vector<int>{0, 0}));
    EXPECT_FALSE(waiting.IsDone());

    rule->value = 2;
    queue.Update();
    // Lowering the limit stops nothing that already runs. Request 0 is settled, request 1 stays,
    // and the budget is 1 - 1 = 0.
    rule->value = 1;
    requests[0]->Finish(0);
    queue.Update();
    EXPECT_EQ(queue.OngoingCount(), 1u) << "one still running uses the whole lowered limit";
    requests[1]->Finish(0);
    EXPECT_FALSE(queue.Update());
}

// Both requests start in the first pump, though one token is already cancelled by then. The second
// pump reads the failed request's status and passes its error on, while the other request is
// settled by its token alone: its work has not ended, so it is aborted.
TEST_F(LoadQueueTest, TheAwaiterGetsTheRequestsErrorOrItsCancellation) {
    rule->value = 4;
    engine::CancellationTokenSource cancel;
    auto failing = Request();
    auto cancelledWhilePending = Request(cancel.Token());
    engine::TaskHandle<int> failed = Enqueue(failing);
    engine::TaskHandle<int> cancelled = Enqueue(cancelledWhilePending);
    cancel.Cancel();

    queue.Update();
    EXPECT_EQ(cancelledWhilePending->runs, 1) << "a cancelled token is not read when starting";
    failing->FailWith("no disk");
    queue.Update();
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_EQ(MessageOf(failed.Error()), "no disk");
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_EQ(cancelledWhilePending->aborts, 1) << "whatever it loads later is let go of";
    EXPECT_FALSE(queue.Update());
}

// Covers three ways of being taken: waiting in this queue, already finished in another, and
// waiting in another. The last has not run and has no completion here, so only Claim can refuse
// it.
TEST_F(LoadQueueTest, ARequestIsTakenOnceByOneQueue) {
    rule->value = 1;
    auto pending = Request();
    Enqueue(pending);
    auto settled = Request();
    settled->Finish(0);
    AddressableLoadQueue other(std::make_shared<FixedLoadRule>(1));
    engine::Start(other.Enqueue<int>(&petitioner, std::shared_ptr<AAddressableRequest<int>>(settled)));
    other.Update();
    // The first pump starts the request and this one settles it.
    other.Update();
    auto elsewhere = Request();
    engine::Start(other.Enqueue<int>(&petitioner, std::shared_ptr<AAddressableRequest<int>>(elsewhere)));

    for (const auto& request : {pending, settled, elsewhere}) {
        try {
            (void)queue.Enqueue<int>(&petitioner, request);
            ADD_FAILURE() << "a taken request was accepted";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Attempted to reuse a request owned by another queue");
        }
    }
    EXPECT_EQ(queue.PendingCount(), 1u) << "a refused request changes nothing";
    queue.Update();
    EXPECT_EQ(pending->runs, 1);
}

// One petitioner has a request in each stage: done was settled by two pumps, running holds the
// only slot, and pending waits behind it. Remove must abort the last two and leave the first
// alone, since settling took it out of the petitioner's set.
TEST_F(LoadQueueTest, RemoveAbortsAPetitionersUnsettledRequestsAndResumesTheirAwaiters) {
    rule->value = 1;
    int leaving = 0;
    int staying = 0;
    auto done = Request();
    engine::TaskHandle<int> doneResult = Enqueue(done, &leaving);
    done->Finish(3);
    queue.Update();
    queue.Update();
    ASSERT_EQ(doneResult.Result(), 3);
    auto running = Request();
    auto pending = Request();
    auto other = Request();
    engine::TaskHandle<int> runningResult = Enqueue(running, &leaving);
    engine::TaskHandle<int> pendingResult = Enqueue(pending, &leaving);
    Enqueue(other, &staying);
    queue.Update();
    ASSERT_EQ(running->runs, 1);

    queue.Remove(&leaving);
    EXPECT_TRUE(runningResult.IsCanceled());
    EXPECT_TRUE(pendingResult.IsCanceled()) << "no awaiter is left waiting";
    EXPECT_EQ(running->aborts, 1);
    EXPECT_EQ(pending->aborts, 1);
    EXPECT_EQ(done->aborts, 0) << "a settled request is its awaiter's now";
    // Neither call finds a set: the first petitioner's is already gone, and the queue's own
    // address was never used as a key.
    queue.Remove(&leaving);
    queue.Remove(&queue);
    EXPECT_EQ(running->aborts, 1);

    queue.Update();
    EXPECT_EQ(pending->runs, 0);
    // The removed request gave up its slot, so the other petitioner's request starts at the next
    // pump.
    EXPECT_EQ(other->runs, 1);
}

TEST_F(LoadQueueTest, AnEmptyRuleIsRefused) {
    try {
        AddressableLoadQueue broken(nullptr);
        ADD_FAILURE() << "built without a rule";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("limitRule"), std::string::npos);
    }
}

// Real loads: what each path leaves held shows in the reference counts.
class LoadQueueLeakTest : public testing::AddressableQueueTest {
protected:
    engine::TaskHandle<LoadedValue<std::shared_ptr<engine::Sprite>>> LoadCoin(const void* who, engine::CancellationToken token = {}) {
        return engine::Start(AddressableExtensions::Load(queue, who, AddressableAsset<engine::Sprite>("Icons/Coin"), std::move(token)));
    }
};

// With 1 frame the load is complete when the pump sees the token, so aborting must release a
// finished load. With 2 it is still running when aborted, and the later steps let it finish and be
// released then. Both must end at a count of zero without a second release.
TEST_F(LoadQueueLeakTest, ALoadWhoseTokenIsCancelledAfterItStartedIsReleased) {
    for (int frames : {1, 2}) {  // the load done before the pump sees the token, and after
        engine::Addressables::SetCompletionFrames(frames);
        engine::CancellationTokenSource cancel;
        auto load = LoadCoin(&petitioner, cancel.Token());
        queue.Update();
        cancel.Cancel();
        Step();
        queue.Update();
        EXPECT_TRUE(load.IsCanceled()) << frames;
        Step(2);
        EXPECT_EQ(engine::Addressables::ReferenceCount(), 0) << frames;
    }
    EXPECT_EQ(engine::Addressables::DoubleReleaseCount(), 0);
}

// The count of 2 is one hold for the delivered value and one for the running load. Remove gives up
// only the second, which is released by the following step, so 1 remains.
TEST_F(LoadQueueLeakTest, RemoveReleasesRunningLoadsOnlyAndNeverADeliveredOneTwice) {
    auto delivered = LoadCoin(&petitioner);
    queue.Update();
    Step();
    queue.Update();
    ASSERT_TRUE(delivered.IsDone());
    auto running = LoadCoin(&petitioner);
    queue.Update();
    EXPECT_EQ(engine::Addressables::ReferenceCount("Icons/Coin"), 2);

    queue.Remove(&petitioner);
    EXPECT_TRUE(running.IsCanceled());
    Step();
    EXPECT_EQ(engine::Addressables::ReferenceCount("Icons/Coin"), 1) << "the delivered value still holds its load";
    EXPECT_EQ(engine::Addressables::DoubleReleaseCount(), 0);
    EXPECT_TRUE(delivered.Result().HoldsLoad());
}

}  // namespace
}  // namespace foundation
