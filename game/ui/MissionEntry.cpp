/*
 * Fills a popup row from a mission and switches it between two looks: claimable, or in progress
 * with a bar and a count. A row can be filled again, since the old claim subscription is dropped
 * before a new one is added. Scene references are optional and tested before use.
 */
#include "game/ui/MissionEntry.h"

#include <cmath>

#include "engine/types/TypeRegistry.h"
#include "game/runner/missions/MissionBase.h"
#include "game/ui/MissionUI.h"

namespace game {
namespace {

void Show(const engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->GetSceneObject().SetActive(shown);
    }
}

// Truncates instead of rounding, so a progress of 9.9 out of 10 reads "9 / 10" and does not look
// finished.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace

void MissionEntry::FillWithMission(const std::shared_ptr<MissionBase>& m, MissionUI& owner) {
    if (m == nullptr) {
        return;
    }
    if (descText) {
        descText->SetText(m->GetMissionDesc());
    }
    if (rewardText) {
        rewardText->SetText(std::to_string(m->reward));
    }
    const bool complete = m->isComplete();
    Show(claimButton.Get(), complete);
    Show(progressText.Get(), !complete);
    if (completedFill) {
        completedFill->SetActive(complete);
    }
    // Comes before the branch, so a row refilled with an unfinished mission does not keep the old
    // claim action.
    Unsubscribe();
    if (complete) {
        if (claimButton) {
            claimButton->SetInteractable(owner.CanCollectRewards);
            // Held weakly so that the click handler does not keep the mission alive. The popup
            // reference is tested at click time for the same reason.
            std::weak_ptr<MissionBase> claimed = m;
            engine::Ref<MissionUI> popup(&owner);
            _claimSubscription = claimButton->OnClick().Add([popup, claimed] {
                if (popup) {
                    popup->Claim(claimed);
                }
            });
        }
        return;
    }
    if (progressBar) {
        // A max of zero or less gives an empty bar instead of a division by zero; a progress of 3
        // out of 12 gives 0.25.
        progressBar->SetValue(m->max > 0.0f ? m->progress / m->max : 0.0f);
    }
    if (progressText) {
        progressText->SetText(Whole(m->progress) + " / " + Whole(m->max));
    }
}

void MissionEntry::Unsubscribe() {
    if (claimButton && _claimSubscription != 0) {
        claimButton->OnClick().Remove(_claimSubscription);
    }
    _claimSubscription = 0;
}

void MissionEntry::OnDestroy() { Unsubscribe(); }

void MissionEntry::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<MissionEntry>("MissionEntry")
        .Field("descText", &MissionEntry::descText)
        .Field("rewardText", &MissionEntry::rewardText)
        .Field("claimButton", &MissionEntry::claimButton)
        .Field("progressBar", &MissionEntry::progressBar)
        .Field("progressText", &MissionEntry::progressText)
        .Field("completedFill", &MissionEntry::completedFill);
}

}  // namespace game
