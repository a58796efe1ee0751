// The run's and the results' ads through the mediation SDK's stand-in: the second chance, the
// bonus coins, the interstitial at the end of a run, and the pause around every ad.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/game/AdsGameTestFixture.h"
#include "ads/game/AwaitForAdCloseRewardedAdListener.h"
#include "engine/audio/AudioListener.h"
#include "engine/tasks/Awaitables.h"
#include "game/runner/track/TrackManager.h"
#include "game/ui/AdsForMission.h"
#include "game/ui/TweenButton.h"
#include "game/ui/rewards/RewardManager.h"

namespace game {
namespace {

using sdk::LoadAnswer;
using sdk::MediationFormat;
using sdk::MediationSdk;
using sdk::MediationSdkOptions;
using sdk::RewardTiming;
using sdk::ShowScript;

// Plays the ads through the real screens: the helpers bring the game to the point where an ad is
// offered, and the tests then script how the SDK answers.
class GameAdsTest : public AdsGameTest {
protected:
    static void Click(TweenButton& button) {
        engine::PointerEventData click;
        button.OnPointerClick(click);
    }

    // From the menu to the open second-chance offer.
    void ReachOffer() {
        // The steps follow the order of a real run: the offer opens only after a death, and a
        // death needs a running game. The wait is bounded at 150 frames, so an offer that never
        // opens fails here instead of hanging.
        BuildWithAds();
        loadout->StartGame();
        ReachRunning();
        Die();
        ASSERT_TRUE(AdFramesUntil([this] { return game->IsOfferOpen(); }, 5 * 30));
    }

    // The results of a run of 1234 points: 173 coins for the ad.
    void ReachResults() {
        BuildWithAds();
        // The score has to be set before the switch to "GameOver", as the reward offered there is
        // computed from it.
        track->SetScore(1234);
        manager->SwitchState("GameOver");
        ASSERT_EQ(results->AdRewardAmount(), 173);
        // Set after the switch, so the wallet holds exactly 10 when the ad is offered. A credited
        // reward then gives 10 + 173 = 183.
        PlayerData::instance()->wallet.SetCoins(10);
    }
};

// The options script both the load and the show, because an offer can fail at either step. granted
// says whether the run must go on afterwards.
struct SecondChanceCase {
    const char* name;
    MediationSdkOptions options;
    bool granted;
};

// The frame count goes into the script for every timing. The one case here that sets it itself is
// the reward after the close, with 45 in place of 30.
ShowScript Reward(RewardTiming timing, int rewardAfterCloseFrames = 30) {
    ShowScript script;
    script.reward = timing;
    script.rewardAfterCloseFrames = rewardAfterCloseFrames;
    return script;
}

// Fails the show and leaves the load alone, so the ad is loaded first and the error comes from
// showing it.
ShowScript Failing() {
    ShowScript script;
    script.fail = true;
    return script;
}

// Sets the SDK's default answers, which hold for each load and show that has no queued answer of
// its own.
MediationSdkOptions Scripted(LoadAnswer load, ShowScript show = {}) {
    MediationSdkOptions options;
    options.defaultLoad = load;
    options.defaultShow = show;
    return options;
}

// Here a close counts even without the reward, unlike for the bonus coins and the extra mission
// below. Only a missing fill or a failed show refuses the second chance.
TEST_F(GameAdsTest, TheSecondChanceByAnAdIsGrantedOnlyForAShownAd) {
    const SecondChanceCase cases[] = {
        {"watched to the end", Scripted(LoadAnswer::Fill(2)), true},
        {"closed before the reward", Scripted(LoadAnswer::Fill(2), Reward(RewardTiming::Never)), true},
        {"no fill", Scripted(LoadAnswer::NoFill(2)), false},
        {"show fails", Scripted(LoadAnswer::Fill(2), Failing()), false},
    };
    for (const SecondChanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartAds(c.options);
        ReachOffer();
        // A known scale of 1, so any other value seen during the ad shows up as slowed.
        engine::Time::SetTimeScale(1.0f);
        Click(*game->adsForLifeButton);
        EXPECT_TRUE(WaitingScreen::IsVisible());
        float frozen = game->SecondChanceTimeLeft();
        // The pause comes and goes while the test waits, so both flags collect what was seen on
        // the way and are checked after the overlay is gone.
        bool paused = false;
        bool slowed = false;
        // The condition doubles as a probe that samples the audio and the time scale each time it
        // is evaluated.
        AdFramesUntil([&] {
            paused = paused || engine::AudioListener::Pause();
            slowed = slowed || engine::Time::TimeScale() != 1.0f;
            return !WaitingScreen::IsVisible();
        });
        ASSERT_FALSE(WaitingScreen::IsVisible()) << "the answer hid the overlay";
        EXPECT_FALSE(slowed) << "the time scale is left as it is while an ad shows";
        EXPECT_FALSE(engine::AudioListener::Pause()) << "the audio came back";
        // The pause is demanded only where an ad was really on screen. A missing fill or a failed
        // show has no such moment to check.
        if (c.granted) {
            EXPECT_TRUE(paused) << "the audio was paused while the ad showed";
            EXPECT_EQ(track->Attempts(), 1);
            EXPECT_FALSE(game->secondChancePopup->ActiveSelf());
            EXPECT_TRUE(AdFramesUntil([this] { return !game->IsFinished(); }, 5 * 30)) << "the run went on";
        } else {
            EXPECT_NEAR(game->SecondChanceTimeLeft(), frozen, 0.05f) << "the timer stood still meanwhile";
            // The refused offer resumes its countdown from where it stood, and the run then ends
            // with no attempt used.
            EXPECT_TRUE(AdFramesUntil([this] { return Top() == "GameOver"; }, 8 * 30))
                << "the offer ran out and the run ended as without the ad";
            EXPECT_EQ(track->Attempts(), 0);
        }
        manager->GetSceneObject().SetActive(false);
        engine::Destroy(manager->GetSceneObject());
        engine::Destroy(adsManager->GetSceneObject());
        track->End();
        // The track is used again by the next case, which expects exactly 1 or 0 attempts, so the
        // count has to start from zero.
        track->SetAttempts(0);
        AdFrames(2);
        ads::OQAdSystem::Reset();
    }
}

// The backend's answer to a claim: accepted, or refused as the reward client refuses.
engine::Task<void> Answer(bool accepted) {
    // The co_return below makes this a coroutine, so the exception is handed to the task's promise
    // and reaches whoever awaits the claim, not the code that merely calls it.
    if (!accepted) {
        throw RewardClaimError("Reward already claimed", 409);
    }
    co_return;
}

// claimAnswer is the backend's verdict, which matters only if a claim is made. buttonAfter tells
// whether the player may try again.
struct CoinsCase {
    const char* name;
    ShowScript show;
    bool claimAnswer;
    int coinsAfter;
    bool buttonAfter;
};

// Coins need two things: an earned reward and an accepted claim. A show without a reward gives the
// button back, while a refused claim leaves it off although no coins came.
TEST_F(GameAdsTest, TheBonusCoinsAreCreditedOnceForAnEarnedAndClaimedReward) {
    // The reward follows the close by 45 frames, which checks that a close does not settle the
    // answer before a late reward can arrive.
    ShowScript late = Reward(RewardTiming::AfterClose, 45);
    const CoinsCase cases[] = {
        {"earned", ShowScript{}, true, 183, false},
        {"earned just after the close", late, true, 183, false},
        {"closed without a reward", Reward(RewardTiming::Never), true, 10, true},
        {"show fails", Failing(), true, 10, true},
        {"claim refused", ShowScript{}, false, 10, false},
    };
    for (const CoinsCase& c : cases) {
        SCOPED_TRACE(c.name);
        int claims = 0;
        RewardManager::ResetForTests();
        // The verdict is copied into the handler, while the counter is captured by reference so
        // that the test can read it after the claim.
        RewardBackend::ClaimReward = [&claims, answer = c.claimAnswer](std::string key) {
            EXPECT_EQ(key, "results_bonus_coins");
            ++claims;
            return Answer(answer);
        };
        StartAds(Scripted(LoadAnswer::Fill(2), c.show));
        ReachResults();
        ASSERT_TRUE(results->_adForSoftCurrencyButton->Interactable());
        results->ShowAdForSoftCurrency();
        EXPECT_FALSE(results->_adForSoftCurrencyButton->Interactable());
        EXPECT_TRUE(AdFramesUntil([] { return !WaitingScreen::IsVisible(); }));
        // Keeps running for 300 frames after the overlay is gone, so a second claim or a second
        // credit would still be caught.
        AdFrames(10 * 30);
        EXPECT_EQ(PlayerData::instance()->wallet.Coins(), c.coinsAfter);
        // The condition reads as (coinsAfter != 10 || !claimAnswer) ? 1 : 0. Both earned cases end
        // at 183 and claim once, the refused one stays at 10 but did claim, and the two without a
        // reward never reach the backend.
        EXPECT_EQ(claims, c.coinsAfter != 10 || !c.claimAnswer ? 1 : 0);
        EXPECT_EQ(results->_adForSoftCurrencyButton->Interactable(), c.buttonAfter);
        EXPECT_FALSE(engine::AudioListener::Pause());
        engine::Destroy(manager->GetSceneObject());
        engine::Destroy(adsManager->GetSceneObject());
        AdFrames(2);
        ads::OQAdSystem::Reset();
    }
}

struct RewardedOfferCase {
    const char* name;
    ShowScript show;
    bool granted;
};

// The profile starts with two missions, so an earned reward makes three. The button comes back in
// every case, even after a success.
TEST_F(GameAdsTest, TheMissionOfferAddsAMissionOnlyForAnEarnedReward) {
    const RewardedOfferCase cases[] = {
        {"earned", ShowScript{}, true},
        {"closed without a reward", Reward(RewardTiming::Never), false},
        {"show fails", Failing(), false},
    };
    for (const RewardedOfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartAds(Scripted(LoadAnswer::Fill(2), c.show));
        PlayerData& profile = *PlayerData::instance();
        profile.missions.resize(2);
        engine::SceneObject& object = engine::SceneObject::Create("Offer");
        engine::SceneObject& button = engine::SceneObject::Create("Button", &object.GetTransform());
        auto& offer = object.AddComponent<AdsForMission>();
        offer.adsButton = &button.AddComponent<TweenButton>();
        offer._rewarded = std::make_shared<ads::AdLocationConfig>("extra_mission", Placement::Rewarded);
        // The button and the location were assigned after the component was added, so the object
        // is switched off and on to activate it again with both in place.
        object.SetActive(false);
        object.SetActive(true);
        ASSERT_TRUE(offer.adsButton->Interactable()) << "the ad system is there";
        offer.ShowAds();
        EXPECT_TRUE(WaitingScreen::IsVisible());
        EXPECT_FALSE(offer.adsButton->Interactable());
        EXPECT_TRUE(AdFramesUntil([] { return !WaitingScreen::IsVisible(); }));
        AdFrames(10 * 30);
        EXPECT_EQ(profile.missions.size(), c.granted ? 3U : 2U);
        EXPECT_TRUE(offer.adsButton->Interactable());
        engine::Destroy(object);
        engine::Destroy(adsManager->GetSceneObject());
        AdFrames(2);
        ads::OQAdSystem::Reset();
    }
}

TEST_F(GameAdsTest, TheInterstitialShowsAtTheEndOfARunOnlyWhenAllowedAndPaced) {
    StartAds(Scripted(LoadAnswer::Fill(2)));
    ASSERT_TRUE(AdFramesUntil([] { return MediationSdk::IsAvailable(MediationFormat::Interstitial); }))
        << "the manager keeps the interstitial loaded from the start";
    BuildWithAds();
    PlayerData::instance()->ShowAds = false;
    results->FinishRun();
    // A show that should not happen gives no signal to wait for, so the test runs 30 frames and
    // then looks at the log.
    AdFrames(30);
    EXPECT_EQ(SdkCalls("showInterstitial"), 0) << "the profile does not allow ads";

    PlayerData::instance()->ShowAds = true;
    results->FinishRun();
    // Two waits are needed: the audio is not yet paused right after FinishRun, so waiting for the
    // unpaused state alone would succeed before the ad had opened.
    EXPECT_TRUE(AdFramesUntil([] { return engine::AudioListener::Pause(); }));
    EXPECT_TRUE(AdFramesUntil([] { return !engine::AudioListener::Pause(); }));
    EXPECT_EQ(SdkCalls("showInterstitial"), 1);
    // With the next ad loaded, the refusal at 179 seconds below can only come from the pacing and
    // not from a missing ad.
    ASSERT_TRUE(AdFramesUntil([] { return MediationSdk::IsAvailable(MediationFormat::Interstitial); }))
        << "a closed interstitial loads the next one";

    // The instant from which the pacing is measured, 20000 days after the clock's epoch. Of the
    // two probes, 179 seconds is still refused and 181 is allowed, which puts the limit around
    // three minutes.
    auto shown = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    engine::Time::SetWallClock(engine::WallClock::Fixed(shown + std::chrono::seconds(179)));
    results->FinishRun();
    AdFrames(30);
    EXPECT_EQ(SdkCalls("showInterstitial"), 1) << "within the minutes after the last one";

    engine::Time::SetWallClock(engine::WallClock::Fixed(shown + std::chrono::seconds(181)));
    results->FinishRun();
    AdFrames(30);
    EXPECT_EQ(SdkCalls("showInterstitial"), 2);
}

TEST_F(GameAdsTest, AnAdsCloseRestoresTheTimeScaleOfItsShowAndRewardedShowsAreNotPaced) {
    ShowScript longer;
    // Keeps the ad open for 20 frames, so the time scale can be changed while it is still on
    // screen.
    longer.closeAfterFrames = 20;
    StartAds(Scripted(LoadAnswer::Fill(2), longer));
    ASSERT_TRUE(AdFramesUntil([] { return MediationSdk::IsAvailable(MediationFormat::RewardedVideo); }));
    auto before = adsManager->Host()->NextInterstitialAllowed();
    engine::Time::SetTimeScale(0.5f);
    bool answered = false;
    // This listener answers at the close and not at the reward, so the checks after it see the
    // state that the close restored.
    ads::OQAdSystem::ShowAd(adForCoins, std::make_shared<AwaitForAdCloseRewardedAdListener>([&answered](AdResponse) {
                                answered = true;
                            }));
    ASSERT_TRUE(AdFramesUntil([] { return engine::AudioListener::Pause(); }));
    // Changed on purpose during the show: the scale must return to the 0.5 from before the ad, not
    // stay at the value set in between.
    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(AdFramesUntil([&answered] { return answered; }));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "the time scale saved at the show";
    EXPECT_FALSE(engine::AudioListener::Pause());
    EXPECT_EQ(adsManager->Host()->NextInterstitialAllowed(), before) << "a rewarded show does not move the limit";
    EXPECT_TRUE(adsManager->Host()->CanShowAd(adForCoins, "IronSourceSdk"));
    // The time scale is static, so it is put back to normal for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game
