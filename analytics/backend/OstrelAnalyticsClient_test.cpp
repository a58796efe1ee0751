// The analytics web client against the local services' analytics routes.
#include "analytics/backend/OstrelAnalyticsClient.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "analytics/backend/AnalyticsWireRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestHttpServer.h"

namespace analytics {
namespace {

using foundation::Request;
using foundation::RequestMethod;
using foundation::SendResponse;
using server::FaultSwitch;

// The route as the server sees it. The /analytics/ part comes from the base address; the client's
// own path is just v1/events.
constexpr const char* kEvents = "POST /analytics/v1/events";

// Gives each test a local server, the application key and a ready event request.
class AnalyticsClientTest : public testsupport::EngineTest {
protected:
    AnalyticsClientTest() {
        // A client reads its base address when it is built, so the settings must point to the
        // server before a test creates one.
        _server.PointSettingsHere();
        _key = engine::Settings::GetString("account.application_key");
    }

    template <class T>
    T Await(engine::Task<T> task) {
        engine::TaskHandle<T> handle = engine::Start(std::move(task));
        // The task only moves on while the engine is stepped. EXPECT is used because ASSERT
        // returns without a value, which a function returning T does not allow.
        EXPECT_TRUE(testsupport::StepUntil(GetEngine(), [&handle] { return handle.IsDone(); }, std::chrono::seconds(30)));
        // Rethrows the exception of a task that failed.
        return handle.Result();
    }

    // Builds a batch of one event through the same path as real use: body, WireRequest, then
    // ToRequest. The ids are new at each call, and the type "death" is a word the log test can
    // search for.
    Request Events() const {
        TrackEventRequestBody body(Guid::New(), Guid::New(),
                                   {EventTracking(Guid::New(), "", "death", 0, {{"score", "Integer:3"}},
                                                  DateTime{2024, 3, 2, 7, 8, 9, false}, std::nullopt)});
        return WireRequest::TrackEvent(std::make_unique<TrackEventRequestBody>(std::move(body))).ToRequest();
    }

    // Counts all event requests since the server started, so a test that sends several rounds must
    // compare with an earlier count.
    std::size_t EventRequests() { return _server.Services().Requests().EntriesFor("POST", "/analytics/v1/events").size(); }

    testsupport::LocalServer _server;
    std::string _key;
};

TEST_F(AnalyticsClientTest, RetriesUntilTheServiceAnswers200AndOtherwiseGivesTheFirstFailure) {
    // The statuses are the server's scripted answers in order; answer is the code expected back,
    // or nothing if no request may be made.
    struct Case {
        std::vector<int> statuses;
        int retries;
        std::optional<int> answer;
        std::size_t sent;
    };
    const std::vector<Case> cases = {
        {{500, 503, 200}, 3, 200, 3},
        {{500, 503, 502}, 3, 500, 3},
        // 201 is not delivered for this service: all three attempts are made.
        {{201, 201, 201}, 3, 201, 3},
        {{200}, 0, std::nullopt, 0},
    };
    OstrelAnalyticsClient client(_key);
    for (const Case& c : cases) {
        // front() needs at least one status, so even the case with 0 attempts lists one.
        SCOPED_TRACE(c.statuses.front());
        std::vector<FaultSwitch> script;
        for (int status : c.statuses) {
            script.push_back(FaultSwitch::Answer(status));
        }
        // A case may leave scripted answers unused, as the one with 0 attempts does. Clearing
        // first keeps them from answering the next case.
        _server.Services().Faults().ClearAll();
        _server.Services().Faults().Script(kEvents, script);
        std::size_t before = EventRequests();
        std::optional<SendResponse> response = Await(client.SendWithRetry(Events(), c.retries));
        ASSERT_EQ(response.has_value(), c.answer.has_value());
        if (response) {
            EXPECT_EQ(response->code, *c.answer);
        }
        EXPECT_EQ(EventRequests() - before, c.sent);
    }
}

TEST_F(AnalyticsClientTest, SendsTheKeyAndJsonBodyAndLogsNoBody) {
    std::vector<engine::LogEntry> lines;
    // The client logs its request line at Debug; with a higher minimum the handler would not see
    // it.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    int handler = engine::Log::AddHandler([&lines](const engine::LogEntry& e) { lines.push_back(e); });
    Request request = Events();
    SendResponse response = Await(OstrelAnalyticsClient(_key).Send(request));
    // The handler writes to the local vector by reference, so it must be gone before the vector
    // is.
    engine::Log::RemoveHandler(handler);

    EXPECT_EQ(response.code, 200);
    std::vector<server::LoggedRequest> received = _server.Services().Requests().EntriesFor("POST", "/analytics/v1/events");
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].Header("x-ostx-application-key"), _key);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    nlohmann::json body = nlohmann::json::parse(received[0].body);
    // Compares parsed values, so key order and spacing do not matter.
    EXPECT_EQ(body, request.body);
    EXPECT_EQ(body.at("events")[0].at("localTimestamp"), "2024-03-02T07:08:09Z");
    std::string deviceId = body.at("deviceId").get<std::string>();
    // The searches for forbidden text would also pass if nothing had been logged. This flag proves
    // that the request line was among the lines checked.
    bool named = false;
    for (const engine::LogEntry& line : lines) {
        EXPECT_EQ(line.message.find(deviceId), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("death"), std::string::npos) << line.message;
        named = named || line.message.find("POST v1/events") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

TEST_F(AnalyticsClientTest, AnAnswerHeldPastTheTimeOutIsAFailedAttempt) {
    // Must be set before the clients below are built. The client gives up after 1 second, while
    // the server holds its answer for 3.
    engine::Settings::Set("analytics.web_timeout_seconds", 1.0);
    FaultSwitch hold;
    hold.fault = server::Fault::Hold;
    // Only the first request is held, so the second attempt gets the normal 200.
    hold.times = 1;
    hold.hold = std::chrono::milliseconds(3000);
    _server.Services().Faults().Script(kEvents, {hold});
    std::optional<SendResponse> response = Await(OstrelAnalyticsClient(_key).SendWithRetry(Events(), 2));
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->code, 200);
    // The held request reached the server too, so both attempts are counted.
    EXPECT_EQ(EventRequests(), 2U);

    // With a single attempt there is no second answer to fall back on, and the time-out itself
    // comes back as status 0.
    _server.Services().Faults().Script(kEvents, {hold});
    EXPECT_EQ(Await(OstrelAnalyticsClient(_key).SendWithRetry(Events(), 1))->code, 0);
}

TEST_F(AnalyticsClientTest, PathsAreAppendedAsTheyAreAndGetCarriesTheBody) {
    // The local services' HTTP library never reads a GET's body: a raw recorder sees the wire.
    testsupport::RawHttpRecorder recorder;
    engine::Settings::Set("analytics.web_base_url", recorder.BaseUrl() + "analytics/");
    Request get(RequestMethod::GET, "v1/devices", nlohmann::json{{"probe", 1}});
    EXPECT_EQ(Await(OstrelAnalyticsClient(_key).Send(get)).code, 200);
    ASSERT_EQ(recorder.Requests().size(), 1U);
    std::string wire = recorder.Requests()[0];
    // rfind with position 0 tests for a prefix. The space after the path shows that nothing was
    // added to it.
    EXPECT_EQ(wire.rfind("GET /analytics/v1/devices ", 0), 0U) << wire;
    EXPECT_NE(wire.find(R"({"probe":1})"), std::string::npos) << wire;

    // Without the closing slash the base and v1/events run together as /analyticsv1/events. Only
    // the arrival matters here, so the answer is ignored.
    engine::Settings::Set("analytics.web_base_url", _server.BaseUrl() + "/analytics");
    Await(OstrelAnalyticsClient(_key).Send(Events()));
    EXPECT_EQ(_server.Services().Requests().EntriesFor("POST", "/analyticsv1/events").size(), 1U);
}

TEST_F(AnalyticsClientTest, ARequestWithoutABodyFailsAtOnce) {
    // The temporary client is destroyed at the end of this statement while the task still runs,
    // which works because the coroutine holds its own copy.
    engine::TaskHandle<std::optional<SendResponse>> handle =
        engine::Start(OstrelAnalyticsClient(_key).SendWithRetry(Request(RequestMethod::POST, "v1/events"), 3));
    EXPECT_TRUE(testsupport::StepUntil(GetEngine(), [&handle] { return handle.IsDone(); }));
    EXPECT_THROW(handle.Result(), std::invalid_argument);
    // The exception comes before anything is sent, and the two remaining attempts are not made.
    EXPECT_EQ(EventRequests(), 0U);
}

}  // namespace
}  // namespace analytics
