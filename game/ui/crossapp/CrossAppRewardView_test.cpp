/*
 * Drives the reward screen and the external app opener inside a test engine, with small coroutines
 * answering for the reward backend. A test sets the player's best score and the backend functions,
 * opens the screen, steps the engine until pending work settles, then reads cell states, popups
 * and the bar's anchor. Much of the state involved is static, so the fixture clears it around each
 * test, and a backend function has to be assigned before the call that will use it.
 */
#include "game/ui/crossapp/CrossAppRewardView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FoundationTypes.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/ui/WaitingScreen.h"
#include "game/ui/crossapp/CrossAppScreen.h"
#include "game/ui/crossapp/ExternalAppOpen.h"
#include "game/ui/leaderboard/LeaderboardManager.h"
#include "game/ui/rewards/RewardBackend.h"
#include "game/ui/rewards/RewardManager.h"
#include "sdk/crossapp/ExternalAppSdk.h"
#include "services/audio/AudioTypes.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using State = CrossAppRewardMilestoneView::CrossAppRewardState;

// The keys are taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the caller's vector is gone.
engine::Task<std::vector<std::string>> Redeemed(std::vector<std::string> keys) {
    co_return keys;
}

engine::Task<bool> Registered(bool registered) {
    co_return registered;
}

// Waits a frame before answering, so a claim is still pending when ClaimReward() returns and the
// test has to step the engine. 204 completes normally; another status, such as 404, is thrown as a
// RewardClaimError that carries it.
engine::Task<void> ClaimAnswer(int status) {
    co_await engine::NextFrame();
    if (status != 204) {
        throw RewardClaimError("HTTP " + std::to_string(status), status);
    }
}

// The shipped reward screen over the shipped rivals (500, 1500, 3000, 6000, 10000, 20000).
class CrossAppTest : public testsupport::EngineTest {
protected:
    CrossAppTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        audio::RegisterAudioTypes();
        RegisterGameTypes();
        engine::SceneManager::CreateScene("Main");
        // These statics outlive a single test, so scene handles and player data left by an earlier
        // one are dropped before anything here uses them.
        WaitingScreen::Reset();
        CrossAppRewardView::Reset();
        CrossAppScreen::Reset();
        RewardManager::ResetForTests();
        PlayerData::Destroy();
        PlayerData::Create();
        foundation::AddressableQueueRunner::EnsureInstance();
        // The ladder's rivals come from this label, and the milestone indexes and six-cell
        // expectations in the tests depend on them.
        engine::SceneObject::Create("Ladder").AddComponent<LeaderboardManager>()._predefinedScores =
            foundation::AddressableLabel::FromReference("leaderboardRivals");
        sdk::ExternalAppSdk::Install();
    }
    ~CrossAppTest() override {
        sdk::ExternalAppSdk::Uninstall();
        // Drops the functions a test assigned, so its answers cannot reach the next test;
        // WithoutASessionTheScreenCloses assigns none and depends on this.
        RewardBackend::Reset();
        RewardManager::ResetForTests();
        WaitingScreen::Reset();
        CrossAppRewardView::Reset();
        CrossAppScreen::Reset();
        PlayerData::Destroy();
    }

    // Score and redeemed keys are set before opening because the screen works out its cells from
    // them. The 120 steps have to cover loading and the bar's tween, as callers check the final
    // anchor. The result can be null, hence the ASSERT_NE in the callers.
    CrossAppRewardView* Open(int best, std::vector<std::string> redeemed = {}) {
        PlayerData::instance()->SetHighScore({"Runner", best});
        RewardBackend::GetRedeemedRewards = [redeemed] { return Redeemed(redeemed); };
        CrossAppRewardView::OpenCrossAppReward();
        Step(120);
        return engine::SceneManager::FindFirstObjectOfType<CrossAppRewardView>();
    }

    static std::vector<State> States(const CrossAppRewardView& view) {
        std::vector<State> states;
        for (const auto& cell : view._milestoneCells) {
            states.push_back(cell->RewardState());
        }
        return states;
    }
};

// A score equal to a milestone reaches it: 3000 reaches index 2, so the bar ends at (3 * 2 + 1) /
// 19 = 7/19. The redeemed key turns only the 500 cell to Claimed.
TEST_F(CrossAppTest, TheBarFillsUpToTheHighestReachedMilestone) {
    CrossAppRewardView* view = Open(3000, {"high_score_500"});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(States(*view), (std::vector<State>{State::Claimed, State::ReadyToCollect, State::ReadyToCollect,
                                                 State::Unreached, State::Unreached, State::Unreached}));
    EXPECT_FLOAT_EQ(view->_sideBarFill->AnchorMax().y, 7.0f / 19.0f);
    EXPECT_EQ(view->_milestoneCells[2]->_milestoneRecordText->GetText(), "3000");
}

// With no milestone reached the anchor stays at 0, not at the 1/19 that index 0 would give.
TEST_F(CrossAppTest, BelowEveryMilestoneNothingFills) {
    CrossAppRewardView* view = Open(100);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(States(*view), std::vector<State>(6, State::Unreached));
    EXPECT_FLOAT_EQ(view->_sideBarFill->AnchorMax().y, 0.0f);
}

// Does not go through Open(), which would install an answer for the redeemed rewards.
TEST_F(CrossAppTest, WithoutASessionTheScreenCloses) {
    PlayerData::instance()->SetHighScore({"Runner", 3000});
    CrossAppRewardView::OpenCrossAppReward();
    Step(60);
    EXPECT_FALSE(CrossAppRewardView::IsOpen());
    EXPECT_FALSE(WaitingScreen::IsVisible());
}

// Three claims run in turn on the same cell, which works only because the first two leave it
// ReadyToCollect. A best score of 1500 makes index 1 the highest claimable cell.
TEST_F(CrossAppTest, ClaimsNeedARegisteredPlayerAndA404OffersTheFlagship) {
    CrossAppRewardView* view = Open(1500);
    ASSERT_NE(view, nullptr);
    CrossAppRewardMilestoneView& cell = *view->_milestoneCells[1];

    RewardBackend::IsUserRegistered = [] { return Registered(false); };
    cell.ClaimReward();
    Step(10);
    EXPECT_TRUE(view->_registerScreen->ActiveSelf());

    RewardBackend::IsUserRegistered = [] { return Registered(true); };
    RewardBackend::ClaimReward = [](std::string) { return ClaimAnswer(404); };
    cell.ClaimReward();
    Step(10);
    EXPECT_TRUE(cell._claimRewardFailurePopup->GetSceneObject().ActiveSelf());
    EXPECT_EQ(cell.RewardState(), State::ReadyToCollect) << "the cell keeps its state";
    EXPECT_FALSE(RewardManager::Instance()["high_score_1500"]);

    RewardBackend::ClaimReward = [](std::string) { return ClaimAnswer(204); };
    cell.ClaimReward();
    Step(20);
    EXPECT_EQ(cell.RewardState(), State::Claimed);
    EXPECT_TRUE(view->_rewardScreen->ActiveSelf());
    EXPECT_FALSE(WaitingScreen::IsVisible());
}

// The first opening finds no installed package and ends at the store; the second finds it and must
// leave the last opened URL alone.
TEST_F(CrossAppTest, TheOpenerPassesTheLinkAndFallsBackToTheStore) {
    engine::Settings::Set("cross_app.store_details_url", "https://store.example/details?id=");
    auto config = std::dynamic_pointer_cast<CrossAppConfig>(engine::Assets::Load("crossapp/Flagship"));
    ASSERT_NE(config, nullptr);
    ExternalAppOpen::OpenCrossApp(*config, CrossAppScreen::CROSS_APP_ORIGIN, "");
    Step(3);
    ASSERT_EQ(sdk::ExternalAppSdk::Openings().size(), 1u);
    EXPECT_EQ(sdk::ExternalAppSdk::Openings()[0].extras.at("FROM_APP"),
              "quillmoor://open?trigger=fromApp&app=tessaly&userId=");
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://store.example/details?id=com.grendova.quillmoor");

    sdk::ExternalAppSdk::Options().installedPackages = {"com.grendova.quillmoor"};
    // Overwrites the store URL left by the first opening, so the final check can tell that no new
    // one was opened.
    engine::Application::OpenURL("about:blank");
    // Without a URL scheme the link is empty, and the plugin sends "EmptyValue" in its place.
    CrossAppConfig empty;
    empty._appPackage = "com.grendova.quillmoor";
    ExternalAppOpen::OpenCrossApp(empty, CrossAppRewardView::CROSS_APP_ORIGIN, "");
    Step(3);
    ASSERT_EQ(sdk::ExternalAppSdk::Openings().size(), 2u);
    EXPECT_TRUE(sdk::ExternalAppSdk::Openings()[1].opened);
    EXPECT_EQ(sdk::ExternalAppSdk::Openings()[1].extras.at("FROM_APP"), "EmptyValue");
    EXPECT_EQ(engine::Application::LastOpenedURL(), "about:blank");
}

}  // namespace
}  // namespace game
