/*
 * Exercises the locator through its public templates: registration and overwriting, callback
 * order, removal, lookup by exact type, and the lookups that wait. One service class that
 * implements all the interfaces involved records what was done to it, and a log capture shows what
 * was reported. The waiting tests move time on with Step, since those lookups only look once per
 * frame. The locator's tables are process-wide, so the fixture empties them after each test.
 */
#include "foundation/ServiceLocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/Task.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

class IScoreService {
public:
    virtual ~IScoreService() = default;
    virtual int Score() const = 0;
};

// Registered as IScoreService, it is disposed only because the locator finds IDisposable by
// dynamic_cast from the registered type, which does not itself derive from it.
class ScoreService : public IScoreService, public IDisposable, public IInitializableService {
public:
    explicit ScoreService(int score) : score(score) {}
    int Score() const override { return score; }
    void Dispose() override { disposed = true; }
    bool IsInitialized() const override { return initialized; }

    int score = 0;
    bool disposed = false;
    bool initialized = false;
};

class ServiceLocatorTest : public testsupport::EngineTest {
protected:
    // The body runs before the members are destroyed, so callbacks that refer to a test's finished
    // locals are dropped while the log capture still exists.
    ~ServiceLocatorTest() override { ServiceLocator::Reset(); }
    engine::LogCapture log;
};

TEST_F(ServiceLocatorTest, KeysAreNamespaceQualifiedTypeNames) {
    EXPECT_EQ(ServiceLocator::KeyOf<IScoreService>(), "foundation::(anonymous namespace)::IScoreService");
}

// Each registration runs c3, then c2, which throws, then c1. Two registrations therefore give two
// "c2 failed" errors, but only the second one, where b replaces a, gives an overwrite error.
TEST_F(ServiceLocatorTest, OverwritingReportsAnErrorAndEveryRegistrationRunsCallbacksNewestFirst) {
    std::vector<std::string> calls;
    ServiceLocator::SubscribeRegisterFor<IScoreService>(
        [&](const std::shared_ptr<IScoreService>& s) { calls.push_back("c1 " + std::to_string(s->Score())); });
    ServiceLocator::SubscribeRegisterFor<IScoreService>(
        [&](const std::shared_ptr<IScoreService>&) { throw std::runtime_error("c2 failed"); });
    ServiceLocator::SubscribeRegisterFor<IScoreService>(
        [&](const std::shared_ptr<IScoreService>& s) { calls.push_back("c3 " + std::to_string(s->Score())); });

    auto a = std::make_shared<ScoreService>(1);
    auto b = std::make_shared<ScoreService>(2);
    ServiceLocator::Register<IScoreService>(a);
    ServiceLocator::Register<IScoreService>(b);

    EXPECT_EQ(calls, (std::vector<std::string>{"c3 1", "c1 1", "c3 2", "c1 2"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "c2 failed"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "service is already registered"), 1);
    EXPECT_EQ(ServiceLocator::GetService<IScoreService>(true), b);
    // Overwriting only lets go of the old service; disposing it remains the caller's business.
    EXPECT_FALSE(a->disposed);
}

TEST_F(ServiceLocatorTest, UnRegisterTellsSubscribersDisposesAndForgetsTheirSubscriptions) {
    auto service = std::make_shared<ScoreService>(1);
    int registered = 0;
    bool stillRegisteredDuringCallback = false;
    ServiceLocator::SubscribeRegisterFor<IScoreService>([&](const auto&) { ++registered; });
    ServiceLocator::SubscribeUnregisterFor<IScoreService>(
        [&](const auto&) { stillRegisteredDuringCallback = ServiceLocator::IsServiceReady<IScoreService>(); });

    // This early call must also leave the subscriptions alone: if it erased them, the register
    // count at the end would be 0 instead of 1.
    ServiceLocator::UnRegister<IScoreService>(true);  // nothing registered: nothing happens
    EXPECT_FALSE(stillRegisteredDuringCallback);

    ServiceLocator::Register<IScoreService>(service);
    ServiceLocator::UnRegister<IScoreService>(true);
    EXPECT_TRUE(stillRegisteredDuringCallback);
    EXPECT_TRUE(service->disposed);
    EXPECT_FALSE(ServiceLocator::IsServiceReady<IScoreService>());

    ServiceLocator::Register<IScoreService>(service);
    // Only the first registration was counted, because removing the service erased its register
    // callbacks too.
    EXPECT_EQ(registered, 1);
}

TEST_F(ServiceLocatorTest, LookupsGoByTheRegisteredTypeOnly) {
    ServiceLocator::Register<IScoreService>(std::make_shared<ScoreService>(5));
    std::shared_ptr<ScoreService> concrete;
    // T is deduced as ScoreService, whose key differs from the IScoreService key the object was
    // stored under. The lookup fails without a warning, as TryGetService asks for none.
    EXPECT_FALSE(ServiceLocator::TryGetService(concrete));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Failed to get service"), 0);

    EXPECT_EQ(ServiceLocator::GetService<ScoreService>(true), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[ServiceLocator] Failed to get service of type \"" +
                                                       ServiceLocator::KeyOf<ScoreService>() + "\""),
              1);
    EXPECT_THROW(ServiceLocator::Register<IScoreService>(nullptr), std::invalid_argument);

    ServiceLocator::SubscribeRegisterFor<IScoreService>([](const auto&) { FAIL() << "unsubscribed"; });
    auto id = ServiceLocator::SubscribeRegisterFor<IScoreService>([](const auto&) { FAIL() << "unsubscribed"; });
    ServiceLocator::UnsubscribeRegisterFor<IScoreService>(id);
    // The first id was not kept, but ids come from one counter and the two subscriptions follow
    // each other directly, so it is id - 1.
    ServiceLocator::UnsubscribeRegisterFor<IScoreService>(id - 1);
    // Either callback would fail the test here if it were still subscribed.
    ServiceLocator::Register<IScoreService>(std::make_shared<ScoreService>(6));
}

// The service is there from the start, yet the lookup waits for a frame before its first check, so
// callers can rely on it never completing inside the call.
TEST_F(ServiceLocatorTest, AsyncLookupCompletesAtTheNextFrameNeverInsideTheCall) {
    auto service = std::make_shared<ScoreService>(3);
    ServiceLocator::Register<IScoreService>(service);
    auto lookup = engine::Start(ServiceLocator::GetServiceAsync<IScoreService>());
    EXPECT_FALSE(lookup.IsDone());
    Step(1);
    ASSERT_TRUE(lookup.IsDone());
    EXPECT_EQ(lookup.Result(), service);
}

// The first two steps pass with nothing registered. The next two let the lookup find the service
// and begin polling IsInitialized, which still says false; one step after the flag is set, it
// completes.
TEST_F(ServiceLocatorTest, InitializedLookupWaitsForRegistrationAndInitialisation) {
    auto lookup = engine::Start(ServiceLocator::GetInitializedServiceAsync<ScoreService>());
    Step(2);
    auto service = std::make_shared<ScoreService>(4);
    ServiceLocator::Register<ScoreService>(service);
    Step(2);
    EXPECT_FALSE(lookup.IsDone());
    service->initialized = true;
    Step(1);
    ASSERT_TRUE(lookup.IsDone());
    EXPECT_EQ(lookup.Result(), service);
}

TEST_F(ServiceLocatorTest, CancellationEndsTheWait) {
    engine::CancellationTokenSource source;
    auto pending = engine::Start(ServiceLocator::GetServiceAsync<IScoreService>(source.Token()));
    Step(1);
    source.Cancel();
    Step(1);
    EXPECT_TRUE(pending.IsCanceled());

    // The source stays cancelled, so a lookup started with its token ends at once, without a step.
    auto already = engine::Start(ServiceLocator::GetServiceAsync<IScoreService>(source.Token()));
    EXPECT_TRUE(already.IsCanceled());
}

}  // namespace
}  // namespace foundation
