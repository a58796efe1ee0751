/*
 * Drives the game backend through a local server's HTTP interface and checks profiles, high-score
 * rewards and purchases by status and body. Each fixture test has a LocalServer of its own and
 * signs in for bearer tokens, a second sign-in standing for a second user. For a purchase, a
 * transaction is first issued for a sku and then registered with that same sku. Several refusals
 * are followed by a further request that proves they left the stored state alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LocalServer.h"

namespace server {
namespace {

using nlohmann::json;
using testsupport::LocalAnswer;

class GameBackendRoutesTest : public ::testing::Test {
protected:
    LocalAnswer As(const std::string& token, const std::string& method, const std::string& path,
                   const std::string& body = {}) {
        return _server.Send(method, path, body, {{"Authorization", "Bearer " + token}});
    }
    LocalAnswer Register(const std::string& token, const std::string& transactionId, const std::string& sku) {
        return As(token, "POST", "/v1/in-app-purchases", json({{"transactionId", transactionId}, {"sku", sku}}).dump());
    }
    // The whole body expected of a registration, so an extra or missing field fails the comparison
    // as well.
    static json Outcome(const std::string& status, int premia) { return {{"status", status}, {"hcAmount", premia}}; }

    testsupport::LocalServer _server;
};

TEST_F(GameBackendRoutesTest, AProfileIsEmptyUntilPostedThenAnswersAsStoredForItsUserOnly) {
    std::string token = _server.SignIn();
    std::string other = _server.SignIn();
    // A user with no stored record gets a success with nothing in it, not a 404.
    LocalAnswer none = As(token, "GET", "/v1/profiles");
    EXPECT_EQ(none.status, 200);
    EXPECT_EQ(none.body, "");

    // Nested objects, a null and a fraction are in the record to show that each survives storage.
    json record = {{"wallet", {{"Coins", 120}, {"Premia", 5}}},
                   {"tutorialDone", true},
                   {"highScore", {{"Character", nullptr}, {"Score", 2.5}}}};
    EXPECT_EQ(As(token, "POST", "/v1/profiles", record.dump()).status, 204);
    // Both sides are compared as parsed JSON, so spacing and the order of keys do not count.
    EXPECT_EQ(json::parse(As(token, "GET", "/v1/profiles").body), record);
    record["wallet"]["Coins"] = 7;
    As(token, "POST", "/v1/profiles", record.dump());
    EXPECT_EQ(json::parse(As(token, "GET", "/v1/profiles").body), record) << "a POST replaces the record";
    EXPECT_EQ(As(other, "GET", "/v1/profiles").body, "");

    // In turn: an empty header, the scheme without a token, and a token that was never handed out.
    for (const char* bad : {"", "Bearer", "Bearer nope"}) {
        EXPECT_EQ(_server.Send("GET", "/v1/profiles", "", {{"Authorization", bad}}).status, 401) << bad;
    }
    // The wallet is a number here where the record above has an object, and that alone makes the
    // upload a 400.
    EXPECT_EQ(As(token, "POST", "/v1/profiles", R"({"wallet":3})").status, 400);
    EXPECT_EQ(json::parse(As(token, "GET", "/v1/profiles").body), record) << "a refused upload changes nothing";
}

TEST_F(GameBackendRoutesTest, ARewardIsClaimedOnceAndListedAsRedeemed) {
    std::string token = _server.SignIn();
    const char* path = "/v1/rewards/high-score/DEFAULT";
    // The reward lists are compared as raw text, so their spacing and order count here.
    EXPECT_EQ(As(token, "GET", path).body, R"({"redeemed":[]})");
    EXPECT_EQ(As(token, "POST", path, R"({"kind":"BUNDLE","id":"score_1000"})").status, 204);
    EXPECT_EQ(As(token, "POST", path, R"({"kind":"BUNDLE","id":"score_5000"})").status, 204);
    // The same user and reward meet the primary key of the rewards table a second time, which
    // comes out as a 409.
    EXPECT_EQ(As(token, "POST", path, R"({"kind":"BUNDLE","id":"score_1000"})").status, 409);
    // Both claims may fall in the same second; GameStore then orders them by row, so the list
    // still follows the order of claiming.
    EXPECT_EQ(As(token, "GET", path).body, R"({"redeemed":["score_1000","score_5000"]})");
    // Claims are keyed by user, so a fresh user starts with an empty list.
    EXPECT_EQ(As(_server.SignIn(), "GET", path).body, R"({"redeemed":[]})");
    // Each of these two bodies breaks one thing: the first has a null id, the second another kind.
    EXPECT_EQ(As(token, "POST", path, R"({"kind":"BUNDLE","id":null})").status, 400);
    EXPECT_EQ(As(token, "POST", path, R"({"kind":"COINS","id":"x"})").status, 400);
    EXPECT_EQ(As("nope", "POST", path, R"({"kind":"BUNDLE","id":"x"})").status, 401);
}

TEST(GameBackendRewardsTest, OnlyTheConfiguredRewardsCanBeClaimedAndAnyOtherIsNotFound) {
    // The settings go in through the server's constructor, so this test builds its own server and
    // does not use the fixture.
    ServerSettings settings = ServerSettings::FromSettings();
    settings.dataDir.clear();
    settings.rewardIds = {"score_1000", "score_5000"};
    testsupport::LocalServer server(settings);
    std::string bearer = "Bearer " + server.SignIn();
    const char* path = "/v1/rewards/high-score/DEFAULT";
    EXPECT_EQ(server.Send("POST", path, R"({"kind":"BUNDLE","id":"score_5000"})", {{"Authorization", bearer}}).status,
              204);
    LocalAnswer unknown =
        server.Send("POST", path, R"({"kind":"BUNDLE","id":"score_9999"})", {{"Authorization", bearer}});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(json::parse(unknown.body)["status"], "REWARD_NOT_FOUND");
    // The refused id has left no row behind: only the accepted claim is listed.
    EXPECT_EQ(server.Send("GET", path, "", {{"Authorization", bearer}}).body, R"({"redeemed":["score_5000"]})");
}

TEST_F(GameBackendRoutesTest, APurchaseCreditsOnceAndIsAlreadyProcessedEvenAfterARestart) {
    // Taken from the configured products, so the expected premia follow the settings. It is a
    // copy, which keeps it independent of what the restart below does to the server.
    const ServerProduct product = _server.Settings().products.at(0);
    std::string token = _server.SignIn();
    std::string transaction = _server.IssueTransaction(product.sku);

    LocalAnswer first = Register(token, transaction, product.sku);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(json::parse(first.body), Outcome("SUCCESS", product.premia));
    LocalAnswer again = Register(token, transaction, product.sku);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(json::parse(again.body), Outcome("TRANSACTION_ALREADY_PROCESSED", product.premia))
        << "the premia it was registered with";
    // RegisteredPremia looks for the transaction and the user together, so a stranger finds no row
    // and is told 0, though the transaction itself counts as processed.
    EXPECT_EQ(json::parse(Register(_server.SignIn(), transaction, product.sku).body),
              Outcome("TRANSACTION_ALREADY_PROCESSED", 0))
        << "another user learns nothing of it";

    // The purchase has to come back from the database file, and the token from before the restart
    // must still be accepted.
    _server.Restart();
    EXPECT_EQ(json::parse(Register(token, transaction, product.sku).body),
              Outcome("TRANSACTION_ALREADY_PROCESSED", product.premia));
    std::string later = _server.IssueTransaction(product.sku);
    EXPECT_EQ(json::parse(Register(token, later, product.sku).body), Outcome("SUCCESS", product.premia))
        << "a transaction issued after the restart is new";
}

TEST_F(GameBackendRoutesTest, APurchaseTheStoreDidNotIssueOrOfAnUnknownSkuIsRefused) {
    const std::vector<ServerProduct>& products = _server.Settings().products;
    // The second case below needs a product other than the one the transaction was issued for; the
    // assertion stops the test before products[1] is read out of range.
    ASSERT_GE(products.size(), 2u);
    std::string token = _server.SignIn();
    std::string transaction = _server.IssueTransaction(products[0].sku);
    struct Case {
        std::string transactionId;
        std::string sku;
        int status;
        std::string outcome;
    };
    // One refusal each: a transaction that was never issued, a real one presented with another
    // product's sku, and a real one with a sku that is not sold. The last gives 404 and not 422,
    // and all three report 0 premia.
    for (const Case& c : std::vector<Case>{{"TX.forged", products[0].sku, 422, "OSTREL_VALIDATION_FAILED"},
                                           {transaction, products[1].sku, 422, "OSTREL_VALIDATION_FAILED"},
                                           {transaction, "no_such_sku", 404, "MISSING_SKU"}}) {
        LocalAnswer answer = Register(token, c.transactionId, c.sku);
        EXPECT_EQ(answer.status, c.status) << c.outcome;
        EXPECT_EQ(json::parse(answer.body), Outcome(c.outcome, 0));
    }
    EXPECT_EQ(Register("nope", transaction, products[0].sku).status, 401);
    // This has to come after the refusals: had one of them stored a purchase row, the answer would
    // be TRANSACTION_ALREADY_PROCESSED.
    EXPECT_EQ(json::parse(Register(token, transaction, products[0].sku).body)["status"], "SUCCESS")
        << "refused attempts did not use the transaction up";

    LocalAnswer unsigned_ =
        _server.Send("POST", "/store/v1/transactions", R"({"sku":"x"})", {{"x-store-issuer-key", "guess"}});
    EXPECT_EQ(unsigned_.status, 401) << "only the store stand-in issues transactions";
}

}  // namespace
}  // namespace server
