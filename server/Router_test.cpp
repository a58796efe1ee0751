/*
 * Tests the router through a complete local server, with real requests from a client. The fixture
 * starts a server and signs in for each test; the tests then set fault switches or read the
 * request log through the server's Services. A status of 0 is what the client reports when no
 * complete answer came, whether the connection was dropped or the client's time ran out.
 */
#include "server/Router.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LocalServer.h"

namespace server {
namespace {

using nlohmann::json;
using testsupport::LocalAnswer;

class RouterTest : public ::testing::Test {
protected:
    // Sends to the profile endpoint with the bearer token of the signed-in user; the other tests
    // use it whenever one endpoint is enough.
    LocalAnswer Profiles(const std::string& method, const std::string& body = {}, int timeoutSeconds = 5) {
        return _server.Send(method, "/v1/profiles", body, {{"Authorization", "Bearer " + _token}}, timeoutSeconds);
    }

    testsupport::LocalServer _server;
    // Must stay below _server: members are initialised in the order they are declared, and signing
    // in needs the running server.
    std::string _token = _server.SignIn();
};

TEST_F(RouterTest, EachFaultAnswersAsSwitchedForItsEndpointOnlyThenTheEndpointRecovers) {
    // Stores the record that each recovered GET below has to return.
    Profiles("POST", R"({"rank":3})");
    struct Case {
        Fault fault;
        int status;
        std::string body;  // "*" for any
        bool parsesAsJson;
    };
    for (const Case& c : std::vector<Case>{{Fault::ServerDownHtml, 503, "*", false},
                                           {Fault::EmptyServerError, 500, "", false},
                                           {Fault::DropConnection, 0, "", false},
                                           {Fault::InvalidJson, 200, "*", false},
                                           {Fault::EmptySuccess, 200, "", false}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // The 1 limits the switch to one request, so the second GET below must reach the route
        // again.
        _server.Services().Faults().Set("GET /v1/profiles", {c.fault, 1});
        // Sent while the switch is still waiting. If switches were not kept apart by endpoint,
        // this request would use it up and fail here.
        EXPECT_EQ(
            _server.Send("GET", "/v1/rewards/high-score/DEFAULT", "", {{"Authorization", "Bearer " + _token}}).status,
            200)
            << "another endpoint is not touched";
        LocalAnswer faulty = Profiles("GET");
        EXPECT_EQ(faulty.status, c.status);
        if (c.body != "*") {
            EXPECT_EQ(faulty.body, c.body);
        }
        // With exceptions turned off, parse returns a discarded value for bad JSON. An empty body
        // counts as bad too, so the check holds for all five faults.
        EXPECT_TRUE(json::parse(faulty.body, nullptr, false).is_discarded());
        LocalAnswer recovered = Profiles("GET");
        EXPECT_EQ(recovered.status, 200);
        EXPECT_EQ(recovered.body, R"({"rank":3})");
    }
    // "*" covers every endpoint, and without a count the switch stays on: both requests below meet
    // it, until ClearAll.
    _server.Services().Faults().Set("*", {Fault::ServerDownHtml, std::nullopt});
    EXPECT_NE(Profiles("GET").body.find("<html>"), std::string::npos);
    EXPECT_EQ(_server.Send("POST", "/lobby/allocation", "{}").status, 503);
    _server.Services().Faults().ClearAll();
    EXPECT_EQ(Profiles("GET").status, 200);
}

TEST_F(RouterTest, AHeldAnswerOutlastsTheClientsTimeOutAndADroppedAnswerStillTookEffect) {
    _server.Services().Faults().Set("GET /v1/profiles", {Fault::Hold, 1, std::chrono::milliseconds(2500)});
    auto start = std::chrono::steady_clock::now();
    // The client gives up after 1 second while the server holds for 2.5. The 2400 ms bound below
    // shows that the client's own limit ended the call, not the end of the hold.
    EXPECT_EQ(Profiles("GET", {}, 1).status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2400));

    // The client sees a failed request, yet the GET that follows returns rank 9, so the route did
    // store it.
    _server.Services().Faults().Set("POST /v1/profiles", {Fault::ProcessThenDrop, 1});
    EXPECT_EQ(Profiles("POST", R"({"rank":9})").status, 0);
    EXPECT_EQ(Profiles("GET").body, R"({"rank":9})");
}

TEST_F(RouterTest, BadBodiesAnswer400WithTheErrorRecordAndTheServerGoesOn) {
    // Signed targets go through SendSigned; without a valid signature they could be refused for
    // that before the body is judged.
    struct Target {
        std::string path;
        bool isSigned;
    };
    std::vector<Target> targets{{"/v1/identity/email/sign-up", true},
                                {"/v1/auth/sessions", true},
                                {"/v1/users/sessions", true},
                                {"/v1/users/credentials/link", true},
                                {"/v1/auth/sessions/ztqm/token", true},
                                {"/v1/profiles", false},
                                {"/v1/rewards/high-score/DEFAULT", false},
                                {"/v1/in-app-purchases", false},
                                {"/lobby/allocation", false}};
    // Brackets that balance but nest 100,000 deep, to show that such a body is refused without
    // taking the server down.
    std::string deep = R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // From no body and text that is not JSON, through JSON that is not an object, to an object
    // whose members have the wrong types.
    std::vector<std::string> bodies{
        "",
        "not json",
        "[]",
        "null",
        "7",
        deep,
        R"({"email":5,"password":[],"authToken":{},)"
        R"("credentials":"x","kind":1,"id":2,"transactionId":3,"sku":4,"userToken":5,"wallet":6})"};
    for (const Target& target : targets) {
        for (const std::string& body : bodies) {
            LocalAnswer answer = target.isSigned
                                     ? _server.SendSigned("POST", target.path, body, _token)
                                     : _server.Send("POST", target.path, body, {{"Authorization", "Bearer " + _token}});
            // The message shows the first 80 characters only, as the deep body runs to more than
            // 200,000.
            EXPECT_EQ(answer.status, 400) << target.path << " " << body.substr(0, 80) << " " << answer.body;
            json record = json::parse(answer.body, nullptr, false);
            EXPECT_TRUE(record.is_object() && record.value("statusCode", 0) == 400)
                << target.path << " " << body.substr(0, 80);
        }
    }
    // One byte past the cap. The library refuses it before a route runs, so the record comes from
    // AnswerUnrouted.
    LocalAnswer huge = Profiles("POST", std::string(_server.Settings().maxBodyBytes + 1, ' '));
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(huge.body, R"({"statusCode":413,"status":"PAYLOAD_TOO_LARGE","description":"The body is too large"})");
    EXPECT_EQ(Profiles("GET").status, 200);
}

TEST_F(RouterTest, TheRequestLogKeepsVerbPathHeadersAndBodyAsReceived) {
    // Empties the log so that the counts below cover this test's requests only.
    _server.Services().Requests().Clear();
    Profiles("POST", R"({"rank":1})");
    _server.Send("GET", "/nowhere?x=1");
    std::vector<LoggedRequest> posts = _server.Services().Requests().EntriesFor("POST", "/v1/profiles");
    // Stops the test here on a mismatch, since the lines below read the first entry.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"rank":1})");
    // Asked for in lower case though it was sent as "Authorization": the lookup ignores case.
    EXPECT_EQ(posts[0].Header("authorization"), "Bearer " + _token);
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/json");
    std::vector<LoggedRequest> unrouted = _server.Services().Requests().EntriesFor("GET", "/nowhere");
    ASSERT_EQ(unrouted.size(), 1u) << "a request that meets no route is logged too";
    EXPECT_EQ(unrouted[0].query, "x=1");
    EXPECT_EQ(_server.Send("GET", "/nowhere").body,
              R"({"statusCode":404,"status":"NOT_FOUND","description":"No such endpoint"})");
}

}  // namespace
}  // namespace server
