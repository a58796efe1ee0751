/*
 * Shows the results of a run and settles them. Enter reads score and collected currency from the
 * track, fills the labels, subscribes the bonus button to its reward and saves; Exit drops the
 * subscription, hides the canvas and hands over to FinishRun. The bonus amount is worked out once
 * on entry and kept in adRewardAmount, which the ad routine pays out later. The track must still
 * hold the run's score until FinishRun has submitted it.
 */
#include "game/flow/states/GameOverState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "ads/system/OQAdSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/startup/InitializationManager.h"
#include "game/flow/states/ProfileSaving.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/track/TrackManager.h"
#include "game/ui/rewards/RewardedAdClaim.h"
#include "game/ui/shop/ShopUI.h"

namespace game {
namespace {

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

// Gives null when there is no track or no character, and Enter then shows zero for both
// currencies.
CharacterInputController* ControllerOf(const engine::Ref<TrackManager>& track) {
    if (!track || !track->characterController) {
        return nullptr;
    }
    return track->characterController->GetComponent<CharacterInputController>();
}

// Whole UTC days since the Unix epoch; the division drops the time of day. The creation date it is
// compared with has to be counted in the same unit.
std::int64_t TodayNumber() {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch()).count();
    return seconds / 86400;
}

}  // namespace

// With constant 50, factor 0.1 and score 1234 the product is about 123.4, floored to 123, so the
// reward is 173. A score of 0 leaves just the constant.
std::int32_t GameOverState::AdReward(std::int32_t constant, float factor, std::int32_t score) {
    float product = factor * static_cast<float>(score);
    return constant + static_cast<std::int32_t>(std::floor(product));
}

// The two limits differ: day 4 itself qualifies, but a score of exactly 1000 does not, while 1001
// does.
bool GameOverState::ShouldAskForReview(std::int32_t score, std::int64_t daysSinceCreation) {
    return daysSinceCreation >= MINIMUM_DAYS_TO_ASK_FOR_REVIEW && score > MINIMUM_POINTS_TO_ASK_FOR_REVIEW;
}

void GameOverState::Awake() {
    if (_homeButton) {
        _homeButton->OnClick().Add([this] { GoToLoadout(); });
    }
    if (_playButton) {
        _playButton->OnClick().Add([this] { RunAgain(); });
    }
    if (_adForSoftCurrencyButton) {
        _adForSoftCurrencyButton->OnClick().Add([this] { ShowAdForSoftCurrency(); });
    }
    if (_storeButton) {
        _storeButton->OnClick().Add([this] { GoToStore(); });
    }
}

void GameOverState::Enter(AState* /*from*/) {
    if (canvas) {
        canvas->SetActive(true);
    }
    FollowRewardAvailability();
    std::int32_t score = trackManager ? trackManager->Score() : 0;
    // Kept in the field so that the amount paid after the ad is the one shown on the label.
    adRewardAmount = AdReward(_softCurrencyAdRewardConstant, _softCurrencyAdRewardScoreFactor, score);
    CharacterInputController* controller = ControllerOf(trackManager);
    SetText(_runScore, std::to_string(score));
    SetText(_softCurrencyEarned, std::to_string(controller != nullptr ? controller->coins() : 0));
    SetText(_hardCurrencyEarned, std::to_string(controller != nullptr ? controller->premium() : 0));
    SetText(_adRewardDisplay, "+ " + std::to_string(adRewardAmount));
    OpenMissionsWhenOneIsComplete();
    SaveProfileOrLog();
    AskForReviewAfterLongRun(score);
}

void GameOverState::OnDestroy() { StopFollowingRewardAvailability(); }

std::string GameOverState::RewardKey() const {
    // Without a configured location the key is empty.
    return _adForSoftCurrency != nullptr ? _adForSoftCurrency->Location() : std::string();
}

// A key the reward manager has no record of counts as available.
void GameOverState::FollowRewardAvailability() {
    // Drops any earlier subscription first, so that entering again never leaves two handlers
    // behind.
    StopFollowingRewardAvailability();
    RewardManager& rewards = RewardManager::Instance();
    const std::string key = RewardKey();
    if (_adForSoftCurrencyButton) {
        _adForSoftCurrencyButton->SetInteractable(rewards[key]);
    }
    // The handler holds copies of the button reference and the key instead of this, so it does not
    // reach into the state object when a change is reported.
    engine::Ref<TweenButton> button = _adForSoftCurrencyButton;
    _availabilityHandler = rewards.AddAvailabilityChanged([button, key](const std::string& changed, bool available) {
        if (changed == key && button) {
            button->SetInteractable(available);
        }
    });
}

void GameOverState::StopFollowingRewardAvailability() {
    // Zero stands for no subscription. Resetting the id makes a second call harmless, as when
    // OnDestroy follows Exit.
    if (_availabilityHandler != 0) {
        RewardManager::Instance().RemoveAvailabilityChanged(_availabilityHandler);
        _availabilityHandler = 0;
    }
}

void GameOverState::OpenMissionsWhenOneIsComplete() {
    if (!missionPopup) {
        return;
    }
    const PlayerData* profile = PlayerData::instance();
    // No profile or an empty mission list counts as nothing complete.
    const bool complete = profile != nullptr && std::any_of(profile->missions.begin(), profile->missions.end(),
                                                            [](const auto& mission) { return mission->isComplete(); });
    if (complete) {
        StartRoutine(missionPopup->Open());
    } else {
        // Hides a popup that may still be open from earlier results.
        missionPopup->GetSceneObject().SetActive(false);
    }
}

void GameOverState::AskForReviewAfterLongRun(std::int32_t score) {
    // A profile created on day 100 has 4 days on day 104, the first day that can ask.
    std::int64_t days = TodayNumber() - InitializationManager::GetCreationDate();
    if (!ShouldAskForReview(score, days)) {
        return;
    }
    // The hook is empty until it is set, and calling an empty std::function throws.
    if (!s_TryAskingForReview) {
        engine::Log::Info("A review would be asked for here; the review module is not in the game yet",
                          "GameOverState");
        return;
    }
    s_TryAskingForReview(CUSTOM_TRIGGER);
}

void GameOverState::ShowAdForSoftCurrency() { StartRoutine(AdForSoftCurrencyRoutine()); }

engine::Task<void> GameOverState::AdForSoftCurrencyRoutine() {
    if (_adForSoftCurrencyButton) {
        // Off for as long as the ad and the claim take, so a second press cannot start another
        // routine.
        _adForSoftCurrencyButton->SetInteractable(false);
    }
    // The bonus is a one-time reward of the location's name; the backend's refusal grants
    // nothing and leaves the button off.
    engine::Task<RewardedAdOutcome> shown = ShowRewardedAdAndClaim(_adForSoftCurrency, RewardKey(), "GameOverState");
    RewardedAdOutcome outcome = co_await shown;
    // No reward was earned, so the offer stands and the button comes back on.
    if (outcome == RewardedAdOutcome::NotEarned) {
        if (_adForSoftCurrencyButton) {
            _adForSoftCurrencyButton->SetInteractable(true);
        }
        co_return;
    }
    if (outcome != RewardedAdOutcome::Claimed) {
        co_return;
    }
    // The profile is looked up after the wait, so no pointer to it is held while the ad runs.
    if (PlayerData* profile = PlayerData::instance()) {
        profile->wallet.SetCoins(profile->wallet.Coins() + adRewardAmount);
    }
    SaveProfileOrLog();
}

void GameOverState::Exit(AState* /*to*/) {
    StopFollowingRewardAvailability();
    if (canvas) {
        canvas->SetActive(false);
    }
    FinishRun();
}

// The order matters: the score is read and saved before End tears the track down, and the
// interstitial comes last, when the run is already settled. Each call submits the score again, so
// call it once per run; Exit already does.
void GameOverState::FinishRun() {
    if (PlayerData* profile = PlayerData::instance(); profile != nullptr && trackManager) {
        profile->InsertScore(trackManager->Score());
    }
    SaveProfileOrLog();
    if (trackManager) {
        trackManager->End();
    }
    if (PlayerData* profile = PlayerData::instance(); profile != nullptr && profile->ShowAds) {
        ads::OQAdSystem::ShowInterstitialAd(_interstitial, nullptr);
    }
}

void GameOverState::GoToStore() { ShopUI::OpenStore(ShopUI::TabsOrder::Armor); }

void GameOverState::GoToLoadout() {
    // Attempts are cleared before the switch, so the next state starts from zero.
    if (trackManager) {
        trackManager->SetAttempts(0);
    }
    if (manager != nullptr) {
        manager->SwitchState("Loadout");
    }
}

void GameOverState::RunAgain() {
    if (trackManager) {
        trackManager->SetAttempts(0);
    }
    if (manager != nullptr) {
        manager->SwitchState("Game");
    }
}

// Only the current state acts on the key; the results' object stays active in the menu too. A
// shop opened from the results takes the key for itself.
void GameOverState::OnBackKey() {
    if (manager != nullptr && manager->TopState() == this && !ShopUI::IsVisible()) {
        GoToLoadout();
    }
}

void GameOverState::RegisterType() {
    using engine::TypeBuilder;
    // The strings are what scene data refers to: a C++ member can be renamed alone, but changing
    // its string means changing the scenes too.
    TypeBuilder<GameOverState>("GameOverState")
        .Inherits<AState>()
        .Method("GoToStore", &GameOverState::GoToStore)
        .Method("GoToLoadout", &GameOverState::GoToLoadout)
        .Method("RunAgain", &GameOverState::RunAgain)
        .Method("ShowAdForSoftCurrency", &GameOverState::ShowAdForSoftCurrency)
        .Field("trackManager", &GameOverState::trackManager)
        .Field("canvas", &GameOverState::canvas)
        .Field("missionPopup", &GameOverState::missionPopup)
        .Field("_runScore", &GameOverState::_runScore)
        .Field("_softCurrencyEarned", &GameOverState::_softCurrencyEarned)
        .Field("_hardCurrencyEarned", &GameOverState::_hardCurrencyEarned)
        .Field("_adRewardDisplay", &GameOverState::_adRewardDisplay)
        .Field("_storeButton", &GameOverState::_storeButton)
        .Field("_homeButton", &GameOverState::_homeButton)
        .Field("_playButton", &GameOverState::_playButton)
        .Field("_adForSoftCurrencyButton", &GameOverState::_adForSoftCurrencyButton)
        .Field("_interstitial", &GameOverState::_interstitial)
        .Field("_adForSoftCurrency", &GameOverState::_adForSoftCurrency)
        .Field("_softCurrencyAdRewardConstant", &GameOverState::_softCurrencyAdRewardConstant)
        .Field("_softCurrencyAdRewardScoreFactor", &GameOverState::_softCurrencyAdRewardScoreFactor);
}

}  // namespace game
