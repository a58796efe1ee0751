/*
 * Shows a ladder of score milestones with their rewards and lets the player claim those already
 * reached. On start the view waits for the ladder and the redeemed rewards, sorts the milestones
 * by score and hands one to each cell, then fills a side bar that unlocks the cells as it passes
 * them. A click on a cell checks registration and claims the reward; the cell reports the outcome
 * through events that the view turns into popups. Coroutines hold their cell or view by Ref and
 * test it after waits, because the screen can close at any of them.
 */
#include "game/ui/crossapp/CrossAppRewardView.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/assets/Addressables.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "foundation/addressables/EnumerableExtensions.h"
#include "game/ui/AdditiveScreenScene.h"
#include "game/ui/WaitingScreen.h"
#include "game/ui/crossapp/ExternalAppOpen.h"
#include "game/ui/leaderboard/LeaderboardManager.h"
#include "game/ui/leaderboard/LocalUserLeaderboardEntry.h"
#include "game/ui/review/ReviewController.h"
#include "game/ui/rewards/RewardBackend.h"
#include "game/ui/rewards/RewardManager.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {
namespace {

// The milestone cell logs under this tag too, not only the view.
constexpr const char* kTag = "CrossAppRewardView";

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

using IconValue = foundation::LoadedValue<std::shared_ptr<engine::Sprite>>;

// The icon is kept by the image's override only while the holder lives; the load itself is
// released at once, as the image holds the sprite.
engine::Task<void> LoadInto(engine::Ref<engine::Image> image, foundation::AddressableAsset<engine::Sprite> icon,
                            engine::CancellationToken token) {
    // An entry without an icon leaves the image as it was laid out in the scene.
    if (icon.RuntimeKey().empty()) {
        co_return;
    }
    foundation::AddressableLoadQueue& queue = foundation::AddressableQueueRunner::EnsureInstance().Main();
    std::optional<IconValue> loaded =
        co_await foundation::EnumerableExtensions::TryLoad(queue, image.Get(), icon, token);
    // The image can be destroyed while the load is pending. If the load gave nothing, the override
    // is cleared, so no earlier icon stays behind.
    if (image) {
        image->SetOverrideSprite(loaded ? loaded->Value() : nullptr);
    }
}

}  // namespace

// --- ClaimRewardFailurePopup

void ClaimRewardFailurePopup::Awake() {
    // The buttons are optional scene references. Each handler id is kept because OnDestroy needs
    // it to remove exactly this subscription.
    if (_close) {
        _closeHandler = _close->OnClick().Add([this] { HidePopup(); });
    }
    if (_crossAppButton) {
        _goHandler = _crossAppButton->OnClick().Add([this] { GoToZtqm(); });
    }
}

void ClaimRewardFailurePopup::OnDestroy() {
    if (_close) {
        _close->OnClick().Remove(_closeHandler);
    }
    if (_crossAppButton) {
        _crossAppButton->OnClick().Remove(_goHandler);
    }
}

void ClaimRewardFailurePopup::GoToZtqm() {
    if (_crossAppConfig != nullptr) {
        ExternalAppOpen::OpenCrossApp(*_crossAppConfig, CROSS_APP_ORIGIN, "");
    }
}

// --- CrossAppRewardMilestoneView

void CrossAppRewardMilestoneView::Init(const std::shared_ptr<const ILeaderboardEntry>& entry) {
    // Only predefined entries carry a reward; any other kind leaves the cell untouched and without
    // a claim handler.
    auto rival = std::dynamic_pointer_cast<const PredefinedLeaderboardEntry>(entry);
    if (rival == nullptr) {
        return;
    }
    _leaderboardEntry = rival;
    // Init may run again with a new entry. The zero test keeps it from subscribing twice, which
    // would start two claims on one click.
    if (_claimButton && _claimHandler == 0) {
        _claimHandler = _claimButton->OnClick().Add([this] { ClaimReward(); });
    }
    if (_milestonePlayerText) {
        // The display name serves as a localization key, not as finished text.
        _milestonePlayerText->SetText(LocalizationKey(rival->DisplayName(), "").Localize());
    }
    if (_milestoneRecordText) {
        _milestoneRecordText->SetText(std::to_string(rival->Score()));
    }
    // The two loads run on their own and finish in any order. OnDestroy cancels the token they
    // share.
    LoadInto(_rewardImage, rival->RewardIcon(), _destroyed.Token()).Forget();
    LoadInto(_milestonePlayerImage, rival->Icon(), _destroyed.Token()).Forget();
}

// Switches all three objects on each call, so at most one is shown: ReadyToCollect, for instance,
// hides the other two.
void CrossAppRewardMilestoneView::SetRewardState(CrossAppRewardState state) {
    _state = state;
    SetActive(_unreachedState, state == CrossAppRewardState::Unreached);
    SetActive(_readyToCollectState, state == CrossAppRewardState::ReadyToCollect);
    SetActive(_claimedState, state == CrossAppRewardState::Claimed);
}

void CrossAppRewardMilestoneView::ClaimReward() {
    Claim(engine::Ref<CrossAppRewardMilestoneView>(this)).Forget();
}

// Works in two waits, first the registration check and then the claim itself. The waiting screen
// covers both, so each way out after it is shown has to hide it again.
engine::Task<void> CrossAppRewardMilestoneView::Claim(engine::Ref<CrossAppRewardMilestoneView> cell) {
    if (cell->_leaderboardEntry == nullptr) {
        co_return;
    }
    WaitingScreen::ShowWaitingScreen();
    bool registered = false;
    try {
        // With no registration check set, registered stays false and the player is sent to the
        // sign-up path instead of the claim.
        if (RewardBackend::IsUserRegistered) {
            registered = co_await RewardBackend::IsUserRegistered();
        }
    } catch (...) {
        // Without this hide, a failed check would leave the blocker over the whole game.
        WaitingScreen::HideWaitingScreen();
        throw;
    }
    // The overlay does not belong to the cell, so it is taken down even when the cell is gone.
    if (!cell) {
        WaitingScreen::HideWaitingScreen();
        co_return;
    }
    if (!registered) {
        WaitingScreen::HideWaitingScreen();
        cell->OnTriedToClaimUnregistered.Invoke();
        co_return;
    }
    // Closed for the length of the claim and opened again on success and failure alike, so a
    // second click cannot start a parallel claim.
    if (cell->_claimButton) {
        cell->_claimButton->SetInteractable(false);
    }
    // A shared copy keeps the entry alive for the log and the event, even if the cell is destroyed
    // or given another entry during the claim.
    std::shared_ptr<const PredefinedLeaderboardEntry> entry = cell->_leaderboardEntry;
    std::exception_ptr failure;
    try {
        co_await RewardManager::Instance().Claim(entry->RewardKey());
    } catch (...) {
        // Stored instead of handled here, so the overlay is hidden and the button restored before
        // the outcome is looked at.
        failure = std::current_exception();
    }
    WaitingScreen::HideWaitingScreen();
    if (!cell) {
        co_return;
    }
    if (cell->_claimButton) {
        cell->_claimButton->SetInteractable(true);
    }
    if (!failure) {
        // The state changes before the event is raised, so listeners find the cell already marked
        // as claimed.
        cell->SetRewardState(CrossAppRewardState::Claimed);
        cell->OnRewardClaimed.Invoke(*entry);
        co_return;
    }
    engine::Log::Error("The claim of " + entry->RewardKey() + " failed: " + engine::ExceptionMessage(failure), kTag);
    try {
        // Thrown again only to learn its type. A RewardClaimError with status 404 opens the
        // failure popup; one with status 500, or any other exception, is only logged.
        std::rethrow_exception(failure);
    } catch (const RewardClaimError& error) {
        if (error.StatusCode() == 404 && cell->_claimRewardFailurePopup) {
            cell->_claimRewardFailurePopup->ShowPopup();
        }
    } catch (...) {
    }
    // The task still ends in failure, after the popup has been dealt with.
    std::rethrow_exception(failure);
}

void CrossAppRewardMilestoneView::OnDestroy() {
    _destroyed.Cancel();
    if (_claimButton) {
        _claimButton->OnClick().Remove(_claimHandler);
    }
}

// --- CrossAppRewardView

void CrossAppRewardView::OpenCrossAppReward() {
    OpenScreenScene(_scene, CROSS_APP_SCENE_NAME);
}

void CrossAppRewardView::CloseScreen() {
    CloseScreenScene(_scene);
}

void CrossAppRewardView::Start() {
    // The buttons are bound before Init starts, since Init can wait for several frames. Two of
    // them lead to the same app, one on the main screen and one for the claimed reward.
    if (_ztqmCrossAppButton) {
        _goHandler = _ztqmCrossAppButton->OnClick().Add([this] { GoToZtqm(); });
    }
    if (_ztqmCrossAppClaimedRewardButton) {
        _goClaimedHandler = _ztqmCrossAppClaimedRewardButton->OnClick().Add([this] { GoToZtqm(); });
    }
    if (_closeRedeemedPopupButton) {
        _closeHandler = _closeRedeemedPopupButton->OnClick().Add([this] { OnCloseRedeemedPopup(); });
    }
    Init(engine::Ref<CrossAppRewardView>(this)).Forget();
}

void CrossAppRewardView::OnDestroy() {
    _destroyed.Cancel();
    // The sequence's tweens hold a plain pointer to the bar, so they must stop before the bar goes
    // away.
    if (_sequence != nullptr) {
        _sequence->Kill();
    }
    if (_ztqmCrossAppButton) {
        _ztqmCrossAppButton->OnClick().Remove(_goHandler);
    }
    if (_ztqmCrossAppClaimedRewardButton) {
        _ztqmCrossAppClaimedRewardButton->OnClick().Remove(_goClaimedHandler);
    }
    if (_closeRedeemedPopupButton) {
        _closeRedeemedPopupButton->OnClick().Remove(_closeHandler);
    }
}

void CrossAppRewardView::GoToZtqm() {
    if (_ztqmCrossAppConfig != nullptr) {
        ExternalAppOpen::OpenCrossApp(*_ztqmCrossAppConfig, CROSS_APP_ORIGIN, "");
    }
}

void CrossAppRewardView::OnCloseRedeemedPopup() {
    // The popup closes whether or not a review controller exists; the review request is an extra
    // that follows it.
    SetActive(_rewardScreen, false);
    if (ReviewController* controller = ReviewController::Instance()) {
        controller->TryAskingForReview(ReviewTrigger::CustomTrigger, CUSTOM_TRIGGER);
    }
}

// Any failure of the set-up (ladder, backend, no session, cells that do not match) closes the
// screen; the player sees no error text.
engine::Task<void> CrossAppRewardView::Init(engine::Ref<CrossAppRewardView> view) {
    std::exception_ptr failure;
    try {
        WaitingScreen::ShowWaitingScreen();
        LeaderboardManager* ladderManager = LeaderboardManager::Instance();
        // Thrown instead of returned, so that a missing manager takes the same path as a failed
        // request: hide the overlay, log, close.
        if (ladderManager == nullptr) {
            throw std::runtime_error("There is no score ladder in the loaded scenes");
        }
        LeaderboardManager::Ladder ladder = co_await ladderManager->Get();
        if (!RewardBackend::GetRedeemedRewards) {
            throw RewardClaimError("No user session to ask the redeemed rewards with", 0);
        }
        std::vector<std::string> redeemed = co_await RewardBackend::GetRedeemedRewards();
        // Hidden before the view is tested, so a screen closed during the wait does not leave the
        // blocker up.
        WaitingScreen::HideWaitingScreen();
        if (!view) {
            co_return;
        }
        // Stays 0 when the ladder holds no local player, so only milestones of score 0 or less
        // would count as reached.
        int best = 0;
        std::vector<std::shared_ptr<PredefinedLeaderboardEntry>> milestones;
        bool playerSeen = false;
        for (const auto& entry : ladder) {
            // Only the first local entry sets the score. Predefined entries become milestones, and
            // other kinds are passed over.
            if (!playerSeen && dynamic_cast<const LocalUserLeaderboardEntry*>(entry.get()) != nullptr) {
                best = entry->Score();
                playerSeen = true;
            } else if (auto rival = std::dynamic_pointer_cast<const PredefinedLeaderboardEntry>(entry)) {
                milestones.push_back(std::const_pointer_cast<PredefinedLeaderboardEntry>(rival));
            }
        }
        // FillSideBar needs ascending scores to find the last one reached and to fill the bar
        // upwards. The stable sort keeps ladder order between equal scores.
        std::stable_sort(milestones.begin(), milestones.end(),
                         [](const auto& a, const auto& b) { return a->Score() < b->Score(); });
        // Cells and milestones are paired by index from here on, so a shorter cell list would be
        // read past its end.
        if (milestones.size() != view->_milestoneCells.size()) {
            throw std::runtime_error("[CrossAppRewardView] Milestones list and reward views list counts do not match");
        }
        view->FillSideBar(milestones, best, redeemed);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Needed for failures during the waits. When the failure comes after the hide above, this
        // second call does nothing, because hiding is idempotent.
        WaitingScreen::HideWaitingScreen();
        engine::Log::Warning("The cross-app rewards cannot be shown: " + engine::ExceptionMessage(failure), kTag);
        CloseScreen();
    }
}

// Sets up every cell as Unreached, then animates the bar through the reached ones. With scores
// 100, 200 and 300 and a best of 250, reached ends at 1, so the bar makes two moves and the third
// cell stays Unreached.
void CrossAppRewardView::FillSideBar(const std::vector<std::shared_ptr<PredefinedLeaderboardEntry>>& milestones,
                                     int best, const std::vector<std::string>& redeemed) {
    int reached = -1;
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        CrossAppRewardMilestoneView* cell = _milestoneCells[i].Get();
        if (cell == nullptr) {
            // A missing cell is skipped whole, so it cannot become the last reached one either.
            continue;
        }
        cell->Init(milestones[i]);
        cell->SetRewardState(CrossAppRewardMilestoneView::CrossAppRewardState::Unreached);
        // Fired by the cell after a successful claim; the icon comes from the claimed entry, so
        // one popup serves all milestones.
        _cellHandlers.push_back(cell->OnRewardClaimed.Add([this](const ScriptableReward& reward) {
            ShowClaimed(engine::Ref<CrossAppRewardView>(this), reward.RewardIcon()).Forget();
        }));
        _cellHandlers.push_back(cell->OnTriedToClaimUnregistered.Add([this] { SetActive(_registerScreen, true); }));
        // A score equal to the best counts as reached. As the scores ascend, the last match is the
        // highest.
        if (milestones[i]->Score() <= best) {
            reached = static_cast<int>(i);
        }
    }
    // When not even the first milestone is reached, the bar keeps its laid-out height and no
    // sequence is made.
    if (reached < 0 || !_sideBarFill) {
        return;
    }
    _sequence = engine::Tweens::NewSequence();
    engine::RectTransform* bar = _sideBarFill.Get();
    for (int i = 0; i <= reached; ++i) {
        // Looked up now and captured by value, because the list of redeemed keys is gone by the
        // time the tween completes.
        bool claimed = std::find(redeemed.begin(), redeemed.end(),
                                 milestones[static_cast<std::size_t>(i)]->RewardKey()) != redeemed.end();
        engine::Ref<CrossAppRewardMilestoneView> cell = _milestoneCells[static_cast<std::size_t>(i)];
        auto step = engine::Tweens::To<float>([bar] { return bar->AnchorMax().y; },
                                              [bar](float y) {
                                                  // Only the top anchor moves; x is read back and
                                                  // written unchanged, so the bar keeps its width.
                                                  bar->SetAnchorMax({bar->AnchorMax().x, y});
                                              },
                                              GetPercentageOfCurrentChallenge(i), _sideBarFillSpeed);
        // Speed-based, so a longer stretch takes longer and the bar climbs at an even rate before
        // easing. The cell leaves Unreached only when the bar arrives, and the Ref covers a cell
        // destroyed in the meantime.
        step->SetSpeedBased().SetEase(_sideBarFillEase).OnComplete([cell, claimed] {
            if (cell) {
                cell->SetRewardState(claimed ? CrossAppRewardMilestoneView::CrossAppRewardState::Claimed
                                             : CrossAppRewardMilestoneView::CrossAppRewardState::ReadyToCollect);
            }
        });
        step->SetTarget(*bar);
        // Appended steps play one after another, so each starts from the height where the previous
        // one ended.
        _sequence->Append(step);
    }
    _sequence->SetTarget(*bar);
}

engine::Task<void> CrossAppRewardView::ShowClaimed(engine::Ref<CrossAppRewardView> view,
                                                   foundation::AddressableAsset<engine::Sprite> icon) {
    // Waits for the icon first, so the reward screen does not open with an old picture. A load
    // that gives nothing still opens it.
    co_await LoadInto(view->_claimedRewardImage, std::move(icon), view->_destroyed.Token());
    if (view) {
        SetActive(view->_rewardScreen, true);
    }
}

void ClaimRewardFailurePopup::RegisterType() {
    // The quoted names are what scene data binds to, so changing one breaks the link even if the
    // C++ member keeps its name.
    engine::TypeBuilder<ClaimRewardFailurePopup>("ClaimRewardFailurePopup")
        .Method("ShowPopup", &ClaimRewardFailurePopup::ShowPopup)
        .Method("HidePopup", &ClaimRewardFailurePopup::HidePopup)
        .Field("_close", &ClaimRewardFailurePopup::_close)
        .Field("_crossAppButton", &ClaimRewardFailurePopup::_crossAppButton)
        .Field("_crossAppConfig", &ClaimRewardFailurePopup::_crossAppConfig);
}

void CrossAppRewardMilestoneView::RegisterType() {
    engine::TypeBuilder<CrossAppRewardMilestoneView>("CrossAppRewardMilestoneView")
        .Field("_unreachedState", &CrossAppRewardMilestoneView::_unreachedState)
        .Field("_readyToCollectState", &CrossAppRewardMilestoneView::_readyToCollectState)
        .Field("_claimedState", &CrossAppRewardMilestoneView::_claimedState)
        .Field("_milestonePlayerText", &CrossAppRewardMilestoneView::_milestonePlayerText)
        .Field("_milestoneRecordText", &CrossAppRewardMilestoneView::_milestoneRecordText)
        .Field("_milestonePlayerImage", &CrossAppRewardMilestoneView::_milestonePlayerImage)
        .Field("_rewardImage", &CrossAppRewardMilestoneView::_rewardImage)
        .Field("_claimButton", &CrossAppRewardMilestoneView::_claimButton)
        .Field("_claimRewardFailurePopup", &CrossAppRewardMilestoneView::_claimRewardFailurePopup);
}

// Besides the fields, three methods are registered by name, which lets scene data call them
// without a handler added in Start.
void CrossAppRewardView::RegisterType() {
    engine::TypeBuilder<CrossAppRewardView>("CrossAppRewardView")
        .Inherits<foundation::BackKeyListener>()
        .Method("CloseScene", &CrossAppRewardView::CloseScene)
        .Method("GoToZtqm", &CrossAppRewardView::GoToZtqm)
        .Method("OnCloseRedeemedPopup", &CrossAppRewardView::OnCloseRedeemedPopup)
        .Field("_sideBarFill", &CrossAppRewardView::_sideBarFill)
        .Field("_milestoneCells", &CrossAppRewardView::_milestoneCells)
        .Field("_sideBarFillSpeed", &CrossAppRewardView::_sideBarFillSpeed)
        .Field("_sideBarFillEase", &CrossAppRewardView::_sideBarFillEase)
        .Field("_registerScreen", &CrossAppRewardView::_registerScreen)
        .Field("_rewardScreen", &CrossAppRewardView::_rewardScreen)
        .Field("_claimedRewardImage", &CrossAppRewardView::_claimedRewardImage)
        .Field("_ztqmCrossAppButton", &CrossAppRewardView::_ztqmCrossAppButton)
        .Field("_ztqmCrossAppClaimedRewardButton", &CrossAppRewardView::_ztqmCrossAppClaimedRewardButton)
        .Field("_ztqmCrossAppConfig", &CrossAppRewardView::_ztqmCrossAppConfig)
        .Field("_closeRedeemedPopupButton", &CrossAppRewardView::_closeRedeemedPopupButton);
}

}  // namespace game
