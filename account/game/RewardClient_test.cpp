/*
 * Checks the reward client, the request builder it relies on and the purchase outcome record. The
 * client tests run against the local server of the fixture, with a fresh sign-in token, and use
 * its request log and fault switches to see what was sent and to force answers. The record tests
 * need no server and compare exact JSON text.
 */
#include "account/game/RewardClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "account/game/AuthenticationTest.h"
#include "account/game/InAppRequestResponse.h"
#include "account/game/ServerConstants.h"
#include "account/game/ServerUtils.h"
#include "engine/core/Settings.h"

namespace game {
namespace {

class GameBackendClientTest : public account::testing::AccountServerTest {
protected:
    std::string _token = _server.SignIn();
};

TEST_F(GameBackendClientTest, AClaimSendsTheBundleBodyWithTheBearerAndIsListedAfterwards) {
    Run(RewardClient::ClaimReward(_token, "k")).Result();
    // The log is read back to compare the body byte for byte, which also pins the member order,
    // kind before id.
    auto claims = _server.Services().Requests().EntriesFor("POST", ServerConstants::REWARD_ENDPOINT);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].body, R"({"kind":"BUNDLE","id":"k"})");
    EXPECT_EQ(claims[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(claims[0].Header("Authorization"), "Bearer " + _token);

    std::optional<RewardClient::RedeemedRewardsResponseBody> redeemed =
        Run(RewardClient::GetRedeemedRewards(_token)).Result();
    ASSERT_TRUE(redeemed && redeemed->redeemed);
    EXPECT_EQ(*redeemed->redeemed, std::vector<std::string>{"k"});
}

TEST_F(GameBackendClientTest, ARefusedClaimFailsWithTheStatusAndA2xxSucceeds) {
    _server.Services().Faults().Set("POST " + std::string(ServerConstants::REWARD_ENDPOINT),
                                    server::FaultSwitch::Answer(404));
    // Running the task does not throw; the stored failure surfaces at Result(), which is why only
    // that call sits inside the try.
    auto refused = Run(RewardClient::ClaimReward(_token, "gone"));
    try {
        refused.Result();
        ADD_FAILURE() << "the claim went through";
    } catch (const WebRequestError& error) {
        EXPECT_EQ(error.Status(), 404);
    }
    // Setting the same key again replaces the 404 answer. The 204 shows that success is not tied
    // to status 200.
    _server.Services().Faults().Set("POST " + std::string(ServerConstants::REWARD_ENDPOINT),
                                    server::FaultSwitch::Answer(204));
    EXPECT_NO_THROW(Run(RewardClient::ClaimReward(_token, "fine")).Result());
}

// The three durations must keep their order: the client gives up after 1 second, the test waits at
// most 3, the server holds for 4. A claim that is done within 3 seconds therefore ended by the
// time-out and not by the late answer.
TEST_F(GameBackendClientTest, AStalledRequestEndsWithinTheConfiguredTimeOut) {
    engine::Settings::Set("game_backend.timeout_seconds", 1.0);
    server::FaultSwitch stall;
    stall.fault = server::Fault::Hold;
    stall.hold = std::chrono::milliseconds(4000);
    _server.Services().Faults().Set("POST " + std::string(ServerConstants::REWARD_ENDPOINT), stall);
    auto started = std::chrono::steady_clock::now();
    auto claim = Run(RewardClient::ClaimReward(_token, "slow"), std::chrono::seconds(3));
    // An assertion rather than an expectation, so the test stops here instead of asking an
    // unfinished task for its result.
    ASSERT_TRUE(claim.IsDone());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_THROW(claim.Result(), WebRequestError);
    _server.Services().Faults().ClearAll();
}

// The method is compared case-sensitively: "post" drops the body "{}" it was given, and "POST"
// without a body adds none. The requests are only built here, not sent, and still carry the bearer
// token and a positive time-out.
TEST_F(GameBackendClientTest, APostWithoutBodyOrInLowerCaseSendsNoBodyAndNoContentType) {
    for (const auto& [method, body] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"post", std::string("{}")}, {"POST", std::nullopt}}) {
        engine::WebRequest request = ServerUtils::APICall("/v1/profiles", "t", method, body);
        EXPECT_EQ(request.Body(), "") << method;
        EXPECT_FALSE(request.GetRequestHeader("Content-Type").has_value()) << method;
        EXPECT_EQ(request.GetRequestHeader("Authorization").value_or(""), "Bearer t");
        EXPECT_GT(request.Timeout(), 0.0);
    }
}

TEST(RedeemedRewardsTest, AnEmptyListAndAMissingMemberAreToldApart) {
    EXPECT_EQ(RewardClient::RedeemedRewardsResponseBody::FromJson(R"({"redeemed":[]})").redeemed,
              std::vector<std::string>{});
    EXPECT_FALSE(RewardClient::RedeemedRewardsResponseBody::FromJson("{}").redeemed.has_value());
    // Valid JSON of the wrong shape throws, unlike the object without the member just above.
    EXPECT_THROW(RewardClient::RedeemedRewardsResponseBody::FromJson("[1]"), std::runtime_error);
    EXPECT_EQ(RewardClient::ClaimRewardBody{}.ToJson(), R"({"kind":"BUNDLE","id":null})");
}

// Comparing the whole text checks the member order as well as the values. The purchased coins are
// never set and are expected as 0. Reading back covers one amount from each purse, then a text
// where a number belongs, which must give no record and a reason.
TEST(InAppRequestResponseTest, TheRecordKeepsItsMemberOrderAndReadsBack) {
    Money wallet;
    wallet.SetCoins(10);
    wallet.SetPremia(5);
    Money purchased;
    purchased.SetPremia(5);
    InAppRequestResponse response(0, "s", wallet, purchased, "");
    const std::string text =
        R"({"ResponseCode":0,"Sku":"s","Wallet":{"_coins":10,"_premia":5},"Purchased":{"_coins":0,"_premia":5},"ErrorMessage":""})";
    EXPECT_EQ(response.ToJson(), text);
    std::optional<InAppRequestResponse> read = InAppRequestResponse::FromJson(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Wallet.Coins(), 10);
    EXPECT_EQ(read->Purchased.Premia(), 5);
    std::string error;
    EXPECT_FALSE(InAppRequestResponse::FromJson(R"({"ResponseCode":"x"})", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace game
