/*
 * Checks the reward manager, the body parser and the rewards view in an engine that the tests step
 * by hand. The claim tests against a server start a local one with a chosen set of reward ids,
 * sign in anonymously and use the default backend calls, so both the stored availability and the
 * logged requests can be compared. Another test replaces the claim call with a stub to look at a
 * failing listener alone. The fixture gives each test a fresh manager with a recording listener
 * and puts the default calls back at the end.
 */
#include "game/ui/rewards/RewardManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/game/AuthenticationController.h"
#include "account/game/AuthenticationTest.h"
#include "engine/assets/Addressables.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TaskHandle.h"
#include "foundation/FoundationTypes.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/GameTypes.h"
#include "game/ui/rewards/RewardBackend.h"
#include "game/ui/rewards/RewardsView.h"
#include "sdk/platform/BackendPlatformSdk.h"
#include "server/RequestLog.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestHttpServer.h"  // StepUntil

namespace game {
namespace {

// The game's own reward calls (the reward client over real HTTP to the local game backend) for
// an anonymous session of a real authentication controller.
class BackendOverHttp {
public:
    // The settings point to the local server before the controller is created and started.
    // Becoming ready and signing in both need engine steps, so each is stepped until done. The
    // request log is cleared last, which keeps the sign-in traffic out of it.
    BackendOverHttp(engine::Engine& engine, testsupport::LocalServer& server) : _server(server) {
        server.PointSettingsHere();
        AuthenticationController& controller = game::testing::CreateAuthenticationController();
        controller.Init();
        EXPECT_TRUE(testsupport::StepUntil(engine, [&controller] { return controller.IsReady(); }));
        engine::TaskHandle<bool> login = engine::Start(controller.AnonymousLogin());
        EXPECT_TRUE(testsupport::StepUntil(engine, [&login] { return login.IsDone(); }));
        EXPECT_TRUE(login.Result());
        _server.Services().Requests().Clear();
    }
    ~BackendOverHttp() { sdk::BackendPlatformSdk::Uninstall(); }

    int Claims() const {
        int claims = 0;
        // Each POST with "/rewards/" in its path adds 1, and other requests add 0. The answer is
        // not looked at, so a refused claim counts as well.
        for (const server::LoggedRequest& request : _server.Services().Requests().Entries()) {
            claims += request.method == "POST" && request.path.find("/rewards/") != std::string::npos;
        }
        return claims;
    }

private:
    testsupport::LocalServer& _server;
};

server::ServerSettings OnlyRewards(std::vector<std::string> ids) {
    server::ServerSettings settings = server::ServerSettings::FromSettings();
    // The given ids replace the configured ones, so an id outside this list is unknown to the
    // server; the 404 test relies on that.
    settings.rewardIds = std::move(ids);
    return settings;
}

class RewardManagerTest : public testsupport::EngineTest {
protected:
    RewardManagerTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        engine::SceneManager::CreateScene("Main");
        // The reset comes before the listener is added, because a later one would drop the
        // listener together with the old manager.
        RewardManager::ResetForTests();
        // A notice is recorded as the key and a sign: "k-" for unavailable, "k+" for available.
        _changes = RewardManager::Instance().AddAvailabilityChanged(
            [this](const std::string& key, bool available) { changes.push_back(key + (available ? "+" : "-")); });
    }
    ~RewardManagerTest() override {
        // The recording listener captures this fixture, so the manager that holds it has to go
        // first.
        RewardManager::ResetForTests();
        RewardBackend::Reset();
    }

    // Steps the engine until the task is done and hands back its handle. The verdict of StepUntil
    // is dropped, so a test that depends on completion checks IsDone() itself. A failed task shows
    // only when its Result() is read.
    template <class T>
    engine::TaskHandle<T> Run(engine::Task<T> task) {
        engine::TaskHandle<T> handle = engine::Start(std::move(task));
        testsupport::StepUntil(GetEngine(), [&handle] { return handle.IsDone(); });
        return handle;
    }

    std::vector<std::string> changes;
    // Kept so that a test can take the recording listener out again.
    RewardManager::HandlerId _changes = 0;
};

TEST_F(RewardManagerTest, AClaimAnswered204MarksTheKeyAndTellsOnce) {
    testsupport::LocalServer server(OnlyRewards({"high_score_500"}));
    BackendOverHttp backend(GetEngine(), server);
    RewardManager& rewards = RewardManager::Instance();
    EXPECT_TRUE(rewards["high_score_500"]) << "never claimed in this process";
    auto claim = Run(rewards.Claim("high_score_500"));
    ASSERT_TRUE(claim.IsDone());
    EXPECT_TRUE(claim.Result());
    EXPECT_FALSE(rewards["high_score_500"]);
    EXPECT_EQ(changes, (std::vector<std::string>{"high_score_500-"}));
    // Asks the server for its own record, independent of the map in the manager.
    auto redeemed = Run(RewardBackend::GetRedeemedRewards());
    EXPECT_EQ(redeemed.Result(), std::vector<std::string>{"high_score_500"});

    // Claim does not consult the map before sending, so the log grows from one POST to two
    // although the key already reads unavailable. The refusal surfaces when the result is read.
    auto again = Run(rewards.Claim("high_score_500"));
    EXPECT_EQ(backend.Claims(), 2) << "the manager does not refuse a second claim; the backend does (409)";
    EXPECT_THROW(again.Result(), RewardClaimError);
}

TEST_F(RewardManagerTest, AClaimAnswered404FailsAndTheResetMakesTheKeyAvailable) {
    testsupport::LocalServer server(OnlyRewards({"high_score_500"}));
    BackendOverHttp backend(GetEngine(), server);
    RewardManager& rewards = RewardManager::Instance();
    // The server knows only "high_score_500", so it answers 404, and the default call carries that
    // status over into RewardClaimError.
    auto claim = Run(rewards.Claim("no_such_reward"));
    try {
        claim.Result();
        ADD_FAILURE() << "a refused claim fails";
    } catch (const RewardClaimError& error) {
        EXPECT_EQ(error.StatusCode(), 404);
    }
    EXPECT_FALSE(rewards["no_such_reward"]) << "marked before the backend answered";
    EXPECT_TRUE(changes.empty());

    // Run steps through the 100 ms of game time; after that the map has no entry for the key,
    // which reads as available.
    auto reset = Run(rewards.Load());
    EXPECT_TRUE(reset.IsDone());
    EXPECT_TRUE(rewards["no_such_reward"]);
    EXPECT_TRUE(changes.empty()) << "the reset raises nothing";
}

TEST_F(RewardManagerTest, WithoutASessionAClaimFailsAndAFailingListenerDoesNotFailIt) {
    // No controller is signed in here, so the token lookup throws before a request is made. The
    // key is marked by then, since Claim writes the map first.
    auto claim = Run(RewardManager::Instance().Claim("k"));
    EXPECT_THROW(claim.Result(), RewardClaimError);
    EXPECT_FALSE(RewardManager::Instance()["k"]);

    // The stub finishes without any network work, so the claim reaches its notification and the
    // throwing listener is the one thing left that could fail it.
    RewardBackend::ClaimReward = [](std::string) -> engine::Task<void> { co_return; };
    RewardManager::Instance().RemoveAvailabilityChanged(_changes);
    RewardManager::Instance().AddAvailabilityChanged([](const std::string&, bool) { throw std::runtime_error("x"); });
    auto ok = Run(RewardManager::Instance().Claim("k"));
    EXPECT_TRUE(ok.Result());
}

TEST_F(RewardManagerTest, TheRedeemedListAcceptsAnEmptyObject) {
    EXPECT_EQ(RewardBackend::ParseRedeemedRewards("{}"), std::vector<std::string>{});
    EXPECT_EQ(RewardBackend::ParseRedeemedRewards(R"({"redeemed":["a","b"]})"), (std::vector<std::string>{"a", "b"}));
    // Valid JSON of the wrong shape: a text in place of the list, then a list in place of the
    // object. They fail at different checks with the same exception type.
    EXPECT_THROW(RewardBackend::ParseRedeemedRewards(R"({"redeemed":"a"})"), std::invalid_argument);
    EXPECT_THROW(RewardBackend::ParseRedeemedRewards("[]"), std::invalid_argument);
}

TEST_F(RewardManagerTest, TheRewardsViewReplacesItsRowsAtEachShowing) {
    foundation::AddressableQueueRunner::EnsureInstance();
    AddAddressable("Rewards/A", "test/rewards/a",
                   {{"type", "PredefinedLeaderboardEntry"}, {"fields", {{"_rewardKey", "a"}, {"_score", 10}}}},
                   {"rewards"});
    AddAddressable("Rewards/B", "test/rewards/b",
                   {{"type", "PredefinedLeaderboardEntry"}, {"fields", {{"_rewardKey", "b"}, {"_score", 20}}}},
                   {"rewards"});
    engine::SceneObject& object = engine::SceneObject::Create("Rewards");
    // Inactive while the component is added and filled, so that OnEnable does not start a showing
    // before the label and the row template are set.
    object.SetActive(false);
    auto& view = object.AddComponent<RewardsView>();
    view._rewardsLabel = foundation::AddressableLabel::FromReference("rewards");
    view._itemPrefab = std::make_shared<engine::Template>(
        nlohmann::json::parse(R"({"name": "Row", "components": [{"type": "RewardItemView"}]})"));
    engine::SceneObject& none = engine::SceneObject::Create("None", &object.GetTransform());
    view._noRewards = &none.AddComponent<engine::RectTransform>();
    object.SetActive(true);
    Step(10);
    EXPECT_EQ(view.Items().size(), 2u);
    // With two rows made, the item list is not empty and the object for "no rewards" is switched
    // off.
    EXPECT_FALSE(none.ActiveSelf());
    // Switching off and on runs OnEnable a second time. Two rows, and not four, show that the
    // first pair was cleared.
    object.SetActive(false);
    object.SetActive(true);
    Step(10);
    EXPECT_EQ(view.Items().size(), 2u) << "replaced, not added to";
    // Both showings share one load, so the count is 1 and not 2; destroying the view disposes of
    // the loaded value and brings it to 0.
    EXPECT_EQ(engine::Addressables::ReferenceCount("rewards"), 1);
    engine::Destroy(object);
    Step();
    EXPECT_EQ(engine::Addressables::ReferenceCount("rewards"), 0);
}

}  // namespace
}  // namespace game
