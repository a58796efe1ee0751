/*
 * Exercises the client over real local connections: a scripted server for answers and request
 * counts, and a recorder where the raw bytes matter. Await steps the engine until a task ends,
 * since answers arrive only while frames run. Together the tests pin down the retry rule, the wire
 * format, the joining of addresses, and the line between a failed answer and a failed task.
 */
#include "foundation/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestHttpServer.h"

namespace foundation {
namespace {

using testsupport::RawHttpRecorder;
using testsupport::TestHttpReply;
using testsupport::TestHttpServer;

class HttpClientTest : public testsupport::EngineTest {
protected:
    // Result rethrows what the task failed with, so a failure surfaces in the calling test.
    template <class T>
    T Await(engine::Task<T> task) {
        engine::TaskHandle<T> handle = engine::Start(std::move(task));
        EXPECT_TRUE(testsupport::StepUntil(GetEngine(), [&handle] { return handle.IsDone(); }));
        return handle.Result();
    }

    TestHttpServer _server;
};

TEST_F(HttpClientTest, RetriesUntilAnySuccessAndOtherwiseAnswersTheFirstFailure) {
    struct Case {
        std::vector<int> answers;
        int numberOfRetries;
        std::optional<int> expected;
        std::size_t requests;
    };
    // For {404, 500} with 2 attempts both are used up and the first failure, 404, is the answer.
    // 201 and 204 count as successes and stop after one request, and a count of 0 or -1 sends
    // nothing.
    const std::vector<Case> cases = {
        {{503, 500, 500, 500, 500}, 5, 503, 5},
        {{500, 200}, 5, 200, 2},
        {{201}, 5, 201, 1},
        {{204}, 3, 204, 1},
        {{404, 500}, 2, 404, 2},
        {{200}, 0, std::nullopt, 0},
        {{200}, -1, std::nullopt, 0},
    };
    HttpClient client(_server.BaseUrl());
    // The server's count runs on across the cases, so each one is measured as a difference from
    // the last.
    std::size_t before = 0;
    for (const Case& c : cases) {
        std::vector<TestHttpReply> replies;
        for (int status : c.answers) {
            replies.emplace_back(status, "answer " + std::to_string(status));
        }
        _server.Script("POST", "/v1/events", replies);
        std::optional<SendResponse> response =
            Await(client.SendWithRetry(Request(RequestMethod::POST, "v1/events"), c.numberOfRetries));
        ASSERT_EQ(response.has_value(), c.expected.has_value()) << c.answers.front();
        if (response) {
            EXPECT_EQ(response->code, *c.expected);
            if (*c.expected != 204) {  // a 204 has no body by definition
                EXPECT_EQ(response->body, "answer " + std::to_string(*c.expected));
            }
        }
        EXPECT_EQ(_server.RequestCount() - before, c.requests) << "first answer " << c.answers.front();
        before = _server.RequestCount();
    }
}

TEST_F(HttpClientTest, AGetCarriesItsJsonBodyAndTheLogNamesOnlyItsLength) {
    RawHttpRecorder recorder;
    engine::LogCapture capture;
    HttpClient client(recorder.BaseUrl());
    // The double braces make an object with one key, which Request accepts; an array would be
    // refused.
    nlohmann::json body = {{"deviceId", "device-7f3a"}};
    SendResponse response = Await(client.Send(Request(RequestMethod::GET, "v1/thing", body)));
    EXPECT_EQ(response.code, 200);
    std::string wire = recorder.Requests().at(0);
    EXPECT_EQ(wire.rfind("GET /v1/thing HTTP/1.1\r\n", 0), 0u) << wire;
    EXPECT_NE(wire.find("Content-Type: application/json\r\n"), std::string::npos) << wire;
    // The body must follow the blank line that ends the headers and be the last thing sent.
    EXPECT_TRUE(wire.ends_with("\r\n\r\n{\"deviceId\":\"device-7f3a\"}")) << wire;
    // {"deviceId":"device-7f3a"} is 26 characters: 10 and 13 for the quoted texts, plus the colon
    // and two braces.
    EXPECT_EQ(
        capture.Count(engine::LogLevel::Info, "Trying to send request GET v1/thing with a request body of 26 bytes"),
        1);
    EXPECT_EQ(capture.Count("device-7f3a"), 0) << "bodies carry identifiers and never reach the log";
}

TEST_F(HttpClientTest, PathsAreAppendedToTheBaseAsTheyAre) {
    _server.Script("GET", "/v1/geoip", {TestHttpReply(200, "slash")});
    // Without a slash at the end of the base, "api" and "v1/geoip" run together into one segment.
    _server.Script("GET", "/apiv1/geoip", {TestHttpReply(200, "joined")});
    EXPECT_EQ(Await(HttpClient(_server.BaseUrl()).Send(Request(RequestMethod::GET, "v1/geoip"))).body, "slash");
    EXPECT_EQ(Await(HttpClient(_server.BaseUrl() + "api").Send(Request(RequestMethod::GET, "v1/geoip"))).body,
              "joined");
}

TEST_F(HttpClientTest, NoAnswerIsCodeZeroButAnUnsendableRequestFailsTheTask) {
    // The temporary server is gone after this line, so connections to its port find nobody.
    int closedPort = TestHttpServer().Port();
    HttpClient unreachable("http://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_EQ(Await(unreachable.Send(Request(RequestMethod::PUT, "v1/x"))).code, 0);

    HttpClient broken("not an address/");
    engine::TaskHandle<std::optional<SendResponse>> handle =
        engine::Start(broken.SendWithRetry(Request(RequestMethod::GET, "v1/geoip"), 5));
    // Done without a single engine step: the bad address throws before the first suspension, and
    // the retry loop passes it on instead of trying five times.
    ASSERT_TRUE(handle.IsDone()) << "fails before anything is sent";
    EXPECT_THROW(handle.Result(), std::invalid_argument);
    // Plain http off this machine is refused as a transport failure, never sent.
    EXPECT_EQ(Await(HttpClient("http://example.com/").Send(Request(RequestMethod::GET, "v1/geoip"))).code, 0);
    // The throw comes from the Request constructor, before any client is involved.
    EXPECT_THROW(Request(RequestMethod::POST, "v1/x", nlohmann::json::array({1})), std::invalid_argument);
}

}  // namespace
}  // namespace foundation
