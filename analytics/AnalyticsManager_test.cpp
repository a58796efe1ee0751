/*
 * Drives the analytics manager through its public calls with a fake host and two recording
 * loggers, and checks what arrives, when, and on which thread. The fixture gives each test a new
 * manager and a main-thread runner that is set up. Initialise runs Init to its end, Step advances
 * the engine so the paced drain can work, and both loggers append to one journal, whose order is
 * therefore the order of delivery. Captured log lines confirm the drops, refusals and failures
 * that leave no journal entry.
 */
#include "analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "analytics/IOstrelLogger.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "foundation/MainThreadRunner.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestHttpServer.h"

namespace analytics {
namespace {

// One Track call as the logger saw it. The maps are copies, so later changes to the shared
// defaults do not alter the record.
struct Delivery {
    std::string logger;
    std::string event;
    ParameterMap parameters;
    ParameterMap defaults;
    double realtime = 0.0;
    std::thread::id thread;
};

class TestEvent : public BaseAnalyticsEvent {
public:
    explicit TestEvent(std::string name, int flags = AnalyticsManager::AllTrackersFlag())
        : _name(std::move(name)), _flags(flags) {}
    int Flags() const override { return _flags; }
    std::string Name() const override { return _name; }
    int Revision() const override { return 0; }

private:
    std::string _name;
    int _flags;
};

// Derives from the session-id interface so that GetOstrelSessionId can find it through its
// dynamic_cast. It keeps a reference to the journal, which must outlive it.
class RecordingLogger : public IOstrelLogger {
public:
    RecordingLogger(std::string name, int flag, std::vector<Delivery>& journal)
        : _name(std::move(name)), _flag(flag), _journal(journal) {}

    void Track(BaseAnalyticsEvent& e, ParameterMap& defaults) override {
        // Throws before recording, so a failed delivery leaves no journal entry.
        if (throws) {
            throw std::runtime_error(_name + " broke");
        }
        _journal.push_back({_name, e.Name(), e.Parameters(), defaults, engine::Time::RealtimeSinceStartup(),
                            std::this_thread::get_id()});
        // Erases after recording: this logger's own entry still shows the key, while the entry of
        // the next logger lacks it.
        if (removesDeviceId) {
            defaults.erase("deviceId");
        }
    }
    int GetLoggerFlag() const override { return _flag; }
    void SetUserId(const std::string&) override {}
    std::string GetSessionId() override { return "session-" + _name; }

    bool throws = false;
    bool removesDeviceId = false;

private:
    std::string _name;
    int _flag;
    std::vector<Delivery>& _journal;
};

// The host's one object in every role, as the game's start-up passes it.
class HostProvider : public AnalyticsLoggersProviderBase,
                     public IAnalyticsAppInfoProvider,
                     public IAnalyticsPlatformInfoProvider,
                     public IAnalyticsDefaultParametersProvider {
public:
    // Returns a copy. RegisterLoggers moves the pointers out of the list it receives, and the
    // host's own list stays intact for another Init.
    std::vector<std::shared_ptr<IAnalyticsLogger>> GetLoggersList() override { return loggers; }
    // This one override serves both information interfaces, so a complete Init of the manager
    // raises the counter by 2.
    engine::Task<void> Init() override {
        ++infoInits;
        co_return;
    }
    std::shared_ptr<AnalyticsAppInfo> GetAppInfo() override { return nullptr; }
    // Lists a single kind, so another kind shows the fallback to 0.
    RevisionTable GetDefaultEventsRevision() override { return {{DefaultEventsTypes::SignInEvent, 4}}; }
    std::shared_ptr<const AnalyticsPlatformInfo> GetPlatformInfo() override { return nullptr; }
    void Init(std::shared_ptr<IAnalyticsAppInfoProvider>, std::shared_ptr<IAnalyticsPlatformInfoProvider>) override {}
    ParameterMap GetDefaultParameters() override {
        ++defaultsBuilt;
        return {{"userId", userId}, {"deviceId", "device-1"}};
    }

    std::vector<std::shared_ptr<IAnalyticsLogger>> loggers;
    // Atomic because an event logged on a worker thread builds its defaults on that thread.
    std::atomic<int> defaultsBuilt{0};
    int infoInits = 0;
    std::string userId;
};

class AnalyticsManagerTest : public testsupport::EngineTest {
protected:
    // The runner has to be set up before events are logged, or StartDrain would leave them in the
    // queue. Members are already built here, so the host can take both loggers.
    AnalyticsManagerTest() {
        AnalyticsManager::ResetInstance();
        foundation::MainThreadRunner::Reset();
        foundation::MainThreadRunner::Setup();
        host->loggers = {backend, firebase};
    }
    ~AnalyticsManagerTest() override {
        AnalyticsManager::ResetInstance();
        foundation::MainThreadRunner::Reset();
    }

    static AnalyticsManager& Manager() { return AnalyticsManager::Instance(); }

    void Initialise() {
        handle = engine::Start(Manager().Init(host, host, host, host));
        // The fake providers finish without suspending, so Init is expected to be done as soon as
        // Start returns. Result then rethrows any failure it stored.
        ASSERT_TRUE(handle.IsDone());
        handle.Result();
    }

    static std::shared_ptr<TestEvent> Event(const std::string& name, int flags = AnalyticsManager::AllTrackersFlag()) {
        return std::make_shared<TestEvent>(name, flags);
    }

    std::vector<std::string> Delivered(const std::string& logger) const {
        std::vector<std::string> names;
        for (const Delivery& d : journal) {
            if (d.logger == logger) {
                names.push_back(d.event);
            }
        }
        return names;
    }

    // Declared before the loggers, which hold a reference to it: it is built first and destroyed
    // last.
    std::vector<Delivery> journal;
    std::shared_ptr<HostProvider> host = std::make_shared<HostProvider>();
    // A flag of -1 has every bit set, so any mask other than 0 reaches this logger. The other one
    // has the single bit 2 and needs that bit in the mask.
    std::shared_ptr<RecordingLogger> backend = std::make_shared<RecordingLogger>("backend", -1, journal);
    std::shared_ptr<RecordingLogger> firebase = std::make_shared<RecordingLogger>("firebase", 2, journal);
    engine::TaskHandle<void> handle;
    engine::LogCapture log;
};

TEST_F(AnalyticsManagerTest, EventsAreHeldUntilInitThenGoOutWithTheDefaultsOfDelivery) {
    Event("early")->Send();
    host->userId = "";
    Step(5);
    EXPECT_TRUE(journal.empty());

    // Changed after the event was sent. Finding this value in the journal proves that the defaults
    // are built at delivery and not at sending.
    host->userId = "player-7";
    Initialise();
    EXPECT_TRUE(journal.empty());  // delivery is the main loop's, never inside Init
    Step(1);
    // One event for two loggers makes two entries.
    ASSERT_EQ(journal.size(), 2U);
    EXPECT_EQ(journal[0].logger, "backend");
    EXPECT_EQ(journal[1].logger, "firebase");
    EXPECT_EQ(journal[0].defaults.at("userId"), "player-7");
}

// Memory stays flat when Init never comes: the held list keeps only the newest events.
TEST_F(AnalyticsManagerTest, EventsHeldBeforeInitAreBoundedKeepingTheNewest) {
    engine::Settings::Set("analytics.pending_events_max", 20);
    // The limit is 20, so 70 events are sent: e0 to e49 are dropped and e50 to e69 remain.
    const std::size_t sent = AnalyticsManager::MaxHeldEvents() + 50;
    for (std::size_t i = 0; i < sent; ++i) {
        Manager().LogEvent(Event("e" + std::to_string(i)));
    }
    // Fifty drops give a single warning at the time; the count comes later, from Init.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "events before Init"), 1);
    Initialise();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "50 events sent before Init were dropped"), 1);
    // Empties the queue without stepping through 20 paced deliveries.
    Manager().StopAndFlush();
    std::vector<std::string> delivered = Delivered("backend");
    ASSERT_EQ(delivered.size(), 20u);
    EXPECT_EQ(delivered.front(), "e50");
    EXPECT_EQ(delivered.back(), "e" + std::to_string(sent - 1));
}

TEST_F(AnalyticsManagerTest, EventsOfOneFrameArriveInOrderAHundredMillisecondsApart) {
    Initialise();
    for (const char* name : {"a", "b", "c"}) {
        Manager().LogEvent(Event(name));
    }
    Step(15);
    ASSERT_EQ(Delivered("backend"), (std::vector<std::string>{"a", "b", "c"}));
    std::vector<double> at;
    for (const Delivery& d : journal) {
        if (d.logger == "backend") {
            at.push_back(d.realtime);
        }
    }
    for (std::size_t i = 1; i < at.size(); ++i) {
        // Delivery happens on a frame, so a gap may exceed 0.1 s by up to one frame of 1/30 s. The
        // tiny extra term absorbs floating-point rounding.
        EXPECT_GE(at[i] - at[i - 1], 0.1 - 1e-9);
        EXPECT_LE(at[i] - at[i - 1], 0.1 + 1.0 / 30.0 + 1e-9);
    }
    EXPECT_LE(at[0], 2.0 / 30.0 + 1e-9);

    Manager().LogEvent(Event("later"));  // the drain ended; a new one starts
    Step(2);
    EXPECT_EQ(Delivered("backend").back(), "later");
}

TEST_F(AnalyticsManagerTest, AMaskReachesOnlyLoggersItSharesABitWith) {
    Initialise();
    int builtBefore = host->defaultsBuilt;
    // A mask of 0 matches no logger, yet the defaults are still built once, because ProcessEvent
    // makes them before Deliver looks at the mask.
    Manager().ProcessEvent(*Event("nobody", 0));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(host->defaultsBuilt, builtBefore + 1);

    // 1 & -1 is 1, so the backend logger gets the event; 1 & 2 is 0, so the other is passed over.
    Manager().ProcessEvent(*Event("backend only", 1));
    EXPECT_EQ(Delivered("backend"), (std::vector<std::string>{"backend only"}));
    EXPECT_TRUE(Delivered("firebase").empty());
}

TEST_F(AnalyticsManagerTest, LoggersShareOneDefaultMapPerEvent) {
    backend->removesDeviceId = true;
    Initialise();
    Manager().ProcessEvent(*Event("e"));
    ASSERT_EQ(journal.size(), 2U);
    // The backend logger is registered first and records the full map before erasing the key that
    // the second logger then misses.
    EXPECT_TRUE(journal[0].defaults.contains("deviceId"));
    EXPECT_FALSE(journal[1].defaults.contains("deviceId"));
    EXPECT_EQ(host->defaultsBuilt, 1);
}

TEST_F(AnalyticsManagerTest, ASecondLoggerWithTheSameFlagIsRefused) {
    // Shares flag 2 with a logger that stands earlier in the list, so this later one is refused.
    auto twin = std::make_shared<RecordingLogger>("twin", 2, journal);
    host->loggers = {backend, firebase, twin};
    Initialise();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error adding Logger with mask '2'"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "An item with the same key has already been added. Key: 2"), 1);
    Manager().ProcessEvent(*Event("e"));
    EXPECT_EQ(Delivered("firebase"), (std::vector<std::string>{"e"}));
    EXPECT_TRUE(Delivered("twin").empty());
    // All the loggers offer a session id; the answer comes from the first one registered.
    EXPECT_EQ(Manager().GetOstrelSessionId(), "session-backend");
}

TEST_F(AnalyticsManagerTest, InitFailsOnAMissingProviderAndKeepsHoldingEvents) {
    struct Case {
        bool loggers, app, platform;
        const char* message;
        // How many information providers were initialised before the failure. It is 1 in the last
        // case because the platform provider is checked only after the application provider's Init
        // has run.
        int infoInits;
    };
    const Case cases[] = {
        {false, true, true,
         "AnalyticsLoggersProvider id NULL. Fill it with an object that extends "
         "AnalyticsLoggersProviderBase.",
         0},
        {true, false, true, "AppInfoProvider is null.", 0},
        {true, true, false, "PlatformInfoProvider is null.", 1},
    };
    for (const Case& c : cases) {
        // Each case needs its own manager, since a failed Init leaves behind the loggers it
        // registered and the events it held.
        AnalyticsManager::ResetInstance();
        host->infoInits = 0;
        Manager().LogEvent(Event("held"));
        handle = engine::Start(
            Manager().Init(c.loggers ? host : nullptr, c.app ? host : nullptr, c.platform ? host : nullptr, nullptr));
        ASSERT_TRUE(handle.IsFaulted());
        try {
            handle.Result();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(host->infoInits, c.infoInits) << c.message;
        EXPECT_FALSE(Manager().IsInitialized());
        // Gives a wrongly started drain frames in which to show itself; the held event must stay
        // undelivered.
        Step(3);
        EXPECT_TRUE(journal.empty());
    }
}

TEST_F(AnalyticsManagerTest, RevisionsComeFromTheTableAndDefaultToZero) {
    // Before Init the table is empty, so even a kind that the host lists gives 0.
    EXPECT_EQ(Manager().GetDefaultEventRevision(DefaultEventsTypes::SignInEvent), 0);
    Initialise();
    EXPECT_EQ(Manager().GetDefaultEventRevision(DefaultEventsTypes::SignInEvent), 4);
    EXPECT_EQ(Manager().GetDefaultEventRevision(DefaultEventsTypes::OpenEvent), 0);
}

TEST_F(AnalyticsManagerTest, AnEventFromAWorkerThreadIsDeliveredAtOnceOnThatThread) {
    Initialise();
    std::thread::id worker;
    std::thread thread([&] {
        worker = std::this_thread::get_id();
        Manager().LogEvent(Event("worker"));
    });
    // Joining first makes it valid to read the journal and the worker id, which the other thread
    // wrote without a lock.
    thread.join();
    ASSERT_EQ(journal.size(), 2U);
    EXPECT_EQ(journal[0].thread, worker);
    EXPECT_EQ(journal[1].thread, worker);
    // Further frames add nothing, which shows that the event was not queued as well.
    Step(10);
    EXPECT_EQ(journal.size(), 2U);
}

TEST_F(AnalyticsManagerTest, AThrowingLoggerIsLoggedAndDeliveryGoesOn) {
    backend->throws = true;
    Initialise();
    Manager().LogEvent(Event("first"));
    Manager().LogEvent(Event("second"));
    Step(10);
    // The failing logger comes first in the order, so these entries prove that the loop goes on
    // past it and that the queue reaches the second event.
    EXPECT_EQ(Delivered("firebase"), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "[AnalyticsManager] Logger with mask '-1' failed on event 'first': "
                        "backend broke"),
              1);

    backend->throws = false;
    Manager().LogEvent(Event("third"));
    Step(2);
    // The first two events are not retried for the logger that failed on them.
    EXPECT_EQ(Delivered("backend"), (std::vector<std::string>{"third"}));
}

TEST_F(AnalyticsManagerTest, StopAndFlushDeliversTheQueueAtOnce) {
    Initialise();
    for (const char* name : {"a", "b", "c"}) {
        Manager().LogEvent(Event(name));
    }
    // One frame delivers the first event; the other two are still waiting for their interval.
    Step(1);
    EXPECT_EQ(Delivered("backend"), (std::vector<std::string>{"a"}));
    Manager().StopAndFlush();
    EXPECT_EQ(Delivered("backend"), (std::vector<std::string>{"a", "b", "c"}));
    // The cancelled drain must not wake up and deliver anything a second time.
    Step(10);
    EXPECT_EQ(Delivered("backend").size(), 3U);
}

TEST_F(AnalyticsManagerTest, SendingNeedsASharedEventAndSendImmediateSkipsTheQueue) {
    Initialise();
    TestEvent unshared("stack");
    // The queue keeps shared pointers, so an event on the stack cannot be queued. Immediate
    // sending works by reference and needs no step of the engine.
    unshared.Send();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Event 'stack' dropped"), 1);
    unshared.SendImmediate();
    EXPECT_EQ(Delivered("backend"), (std::vector<std::string>{"stack"}));
}

TEST_F(AnalyticsManagerTest, TheLocationComesFromTheBackendPlatformLookup) {
    testsupport::TestHttpServer server;
    server.Script("GET", "/v1/geoip", {testsupport::TestHttpReply(200, R"({"country":"BR","city":3})")});
    engine::Settings::Set("backend_platform.api_base_url", server.BaseUrl());
    // The manager is first created here, after the address is set, and is never initialised: the
    // lookup does not depend on Init.
    AnalyticsManager& manager = Manager();
    Step(3);
    EXPECT_EQ(server.RequestCount(), 0U);  // nothing is asked until someone asks

    engine::TaskHandle<foundation::GeoLocation> location = engine::Start(manager.GetLocation());
    // The reply comes over a real local connection, so the test steps until it is there instead of
    // counting frames.
    ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [&location] { return location.IsDone(); }));
    EXPECT_EQ(location.Result(), foundation::GeoLocation("", "BR", 3));
}

}  // namespace
}  // namespace analytics
