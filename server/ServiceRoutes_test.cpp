// The services no part of the game calls yet: the analytics web service, the lobby and the
// web-store catalogue.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/LocalServer.h"

namespace server {
namespace {

using nlohmann::json;

// A request is kept only when its key and body pass. The POST and the PUT are stored in order,
// while the wrong key (401) and the array body (400) leave nothing behind, which is why exactly
// two records are expected.
TEST(ServiceRoutesTest, AnalyticsRequestsWithTheApplicationKeyAreKept) {
    testsupport::LocalServer server;
    std::string key = server.Settings().applicationKey;
    json event = {{"deviceId", "d"}, {"sessionId", "s"}, {"events", json::array()}};
    testsupport::LocalAnswer kept =
        server.Send("POST", "/analytics/v1/events", event.dump(), {{"x-ostx-application-key", key}});
    EXPECT_EQ(kept.status, 200);
    EXPECT_EQ(kept.body, "{}");
    EXPECT_EQ(server.Send("PUT", "/analytics/v1/sessions", "{}", {{"x-ostx-application-key", key}}).status, 200);
    EXPECT_EQ(server.Send("POST", "/analytics/v1/events", event.dump(), {{"x-ostx-application-key", "x"}}).status, 401);
    EXPECT_EQ(server.Send("POST", "/analytics/v1/events", "[1]", {{"x-ostx-application-key", key}}).status, 400);

    std::vector<AnalyticsRecord> records = server.Services().Games().AnalyticsRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].path, "/analytics/v1/events");
    // Compared as parsed JSON, so spacing or key order in the stored text would not matter.
    EXPECT_EQ(json::parse(records[0].body), event);
    EXPECT_EQ(records[1].method, "PUT");
}

// Scripted answers are used up one per request, in order, and the route answers by itself once the
// script is empty. A scripted failure replaces the route, whereas a scripted 2xx still runs it and
// changes the status alone.
TEST(ServiceRoutesTest, ScriptedStatusesAnswerInTurnAndA2xxStillKeepsTheRequest) {
    testsupport::LocalServer server;
    std::string key = server.Settings().applicationKey;
    server.Services().Faults().Script("POST /analytics/v1/events",
                                      {FaultSwitch::Answer(500), FaultSwitch::Answer(503), FaultSwitch::Answer(201)});
    std::vector<int> statuses;
    for (int i = 0; i < 4; ++i) {
        statuses.push_back(
            server.Send("POST", "/analytics/v1/events", "{}", {{"x-ostx-application-key", key}}).status);
    }
    // The fourth request finds no script left and gets the route's own 200.
    EXPECT_EQ(statuses, (std::vector<int>{500, 503, 201, 200}));
    // The failures never reached the route; the 201 and the 200 did.
    EXPECT_EQ(server.Services().Games().AnalyticsRecords().size(), 2u);
    // The request log counts all four, including the two that failed before the route, so it shows
    // what was sent and not what was kept.
    EXPECT_EQ(server.Services().Requests().EntriesFor("POST", "/analytics/v1/events").size(), 4u);
}

TEST(ServiceRoutesTest, TheLobbyAllocatesASignedInPlayerAndRefusesAsTheClientKnows) {
    testsupport::LocalServer server;
    std::string token = server.SignIn();
    auto allocate = [&server](const std::string& body) {
        testsupport::LocalAnswer answer = server.Send("POST", "/lobby/allocation", body);
        // With exceptions turned off, an answer that is not JSON becomes a discarded value, so the
        // status can still be checked.
        return std::make_pair(answer.status, json::parse(answer.body, nullptr, false));
    };
    // The text stops inside the version string, so each case has to begin with the version and its
    // closing quote, as in 0.0.1", before it adds further fields.
    std::string base = R"({ "userToken": ")" + token + R"(","gameServerProtocolVersion": ")";
    auto [status, allocated] = allocate(base + R"(0.0.1","destinationRoomId": "r","isPrivate": "True"})");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(allocated["successful"], true);
    EXPECT_EQ(allocated["gameServerAddress"], server.Settings().gameServerAddress);
    EXPECT_EQ(allocated["gameServerPort"], server.Settings().gameServerPort);

    // These two refusals are told by the failureReason in the body, unlike the bad token and the
    // malformed request below, which are told by the status.
    EXPECT_EQ(allocate(base + R"(9.9.9","isPrivate": "False"})").second["failureReason"],
              "GAME_SERVER_PROTOCOL_VERSION_MISMATCH");
    EXPECT_EQ(allocate(base + R"(0.0.1","destinationUserId": "nobody","isPrivate": "False"})").second["failureReason"],
              "ANCHOR_USER_UNAVAILABLE");
    EXPECT_EQ(allocate(R"({"userToken":"nope","gameServerProtocolVersion":"0.0.1","isPrivate":"False"})").first, 401);
    // isPrivate has to be the string "True" or "False"; a JSON boolean is a malformed request.
    EXPECT_EQ(allocate(base + R"(0.0.1","isPrivate": true})").first, 400);
}

TEST(ServiceRoutesTest, TheWebStoreListsTheCatalogueForAValidToken) {
    testsupport::LocalServer server;
    std::string token = server.SignIn();
    const ServerSettings& settings = server.Settings();
    std::string path = "/webstore/v1/sku/stripe/billing-platform/" + settings.billingPlatformId + "/sku";
    testsupport::LocalAnswer listed = server.Send(
        "GET", path, "", {{"X-ztqm-billing-environment", "TEST"}, {"X-ztqm-billing-authentication-token", token}});
    ASSERT_EQ(listed.status, 200) << listed.body;
    json list = json::parse(listed.body);
    // The list follows the order of the configured products, so entry 0 is compared with product
    // 0. This counts on the test settings holding at least one product.
    ASSERT_EQ(list.size(), settings.products.size());
    EXPECT_EQ(list[0]["key"]["id"], settings.products[0].sku);
    EXPECT_EQ(list[0]["key"]["environment"], "TEST");
    // The price stays in hundredths, with no conversion on the way out.
    EXPECT_EQ(list[0]["price"], settings.products[0].priceCents);
    EXPECT_EQ(list[0]["billingPlatformId"], settings.billingPlatformId);

    testsupport::LocalAnswer refused = server.Send(
        "GET", path, "", {{"X-ztqm-billing-environment", "TEST"}, {"X-ztqm-billing-authentication-token", "expired"}});
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(json::parse(refused.body)["statusCode"], 401);
    // The token is valid here, so the 404 comes from the unknown billing platform in the path.
    EXPECT_EQ(server
                  .Send("GET", "/webstore/v1/sku/stripe/billing-platform/other/sku", "",
                        {{"X-ztqm-billing-environment", "TEST"}, {"X-ztqm-billing-authentication-token", token}})
                  .status,
              404);
}

}  // namespace
}  // namespace server
