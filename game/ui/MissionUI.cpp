/*
 * Builds the missions popup slot by slot from asynchronously loaded templates. CallOpen and Claim
 * both start Open, which releases the previous objects, then loads, places and fills the slots in
 * turn. _slots holds the handles the popup has to release, and _generation tells a resumed Open
 * whether a newer one has taken over. Close only deactivates the object; its slots stay held until
 * the next Open or destruction.
 */
#include "game/ui/MissionUI.h"

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PlayerData.h"
#include "game/ui/AdsForMission.h"
#include "game/ui/MissionEntry.h"

namespace game {

void MissionUI::OnEnable() { s_IsVisible = true; }

void MissionUI::OnDisable() { s_IsVisible = false; }

void MissionUI::OnDestroy() {
    ReleaseSlots();
    s_IsVisible = false;
}

void MissionUI::CallOpen() {
    GetSceneObject().SetActive(true);
    StartRoutine(Open());
}

void MissionUI::Close() { GetSceneObject().SetActive(false); }

void MissionUI::OnBackKey() {
    if (GetSceneObject().ActiveInHierarchy()) {
        Close();
    }
}

void MissionUI::Claim(const std::weak_ptr<MissionBase>& mission) {
    PlayerData* profile = PlayerData::instance();
    // The row's button is already disabled while rewards cannot be collected, but a direct call is
    // stopped here as well.
    if (!CanCollectRewards || profile == nullptr) {
        return;
    }
    profile->ClaimMission(mission);
    StartRoutine(Open());
}

void MissionUI::ReleaseSlots() {
    for (const engine::AddressableHandle& slot : _slots) {
        if (slot.IsValid()) {
            engine::Addressables::Release(slot);
        }
    }
    _slots.clear();
}

// Turns both kinds of failure, an exception and a missing instance, into false, so Open has a
// single failure path.
engine::Task<bool> MissionUI::Load(engine::AddressableHandle load) {
    try {
        co_await load.Completion();
    } catch (const std::exception&) {
        co_return false;
    }
    co_return load.Instance().Get() != nullptr;
}

engine::Task<void> MissionUI::Open() {
    GetSceneObject().SetActive(true);
    // Taken before the first wait, so an earlier Open that is still suspended finds a different
    // number when it resumes.
    const int generation = ++_generation;
    ReleaseSlots();
    for (std::size_t slot = 0; slot < 3; ++slot) {
        PlayerData* profile = PlayerData::instance();
        // With two missions, slots 0 and 1 use the row template and slot 2 uses the button.
        const bool hasMission = profile != nullptr && slot < profile->missions.size();
        const std::string& key = hasMission ? missionEntryPrefab : addMissionButtonPrefab;
        // Held before the wait, so a popup closed meanwhile still releases it on the next Open.
        engine::AddressableHandle load = engine::Addressables::InstantiateAsync(key);
        _slots.push_back(load);
        const bool loaded = co_await Load(load);
        if (generation != _generation) {
            co_return;  // the newer Open released this load with the others
        }
        if (!loaded) {
            // The generation is unchanged, so no newer Open has altered the list and its last
            // handle is this load. Earlier slots stay; later ones are not tried.
            _slots.pop_back();
            engine::Addressables::Release(load);
            engine::Log::Warning((hasMission ? "Unable to load mission entry " : "Unable to load button ") + key + ".",
                                 "MissionUI");
            co_return;
        }
        engine::SceneObject& placed = *load.Instance();
        Place(placed, slot);
        // Read again because the profile and its missions may have changed during the wait; the
        // index is checked once more before use.
        profile = PlayerData::instance();
        if (hasMission && profile != nullptr && slot < profile->missions.size()) {
            if (auto* entry = placed.GetComponent<MissionEntry>()) {
                entry->FillWithMission(profile->missions[slot], *this);
            }
        } else if (auto* button = placed.GetComponent<AdsForMission>()) {
            button->missionUI = this;
        }
    }
}

void MissionUI::Place(engine::SceneObject& placed, std::size_t slot) const {
    if (missionPlace) {
        placed.GetTransform().SetParent(missionPlace.Get(), false);
    }
    // With a rowSpacing of 40 and a template y of -10, slot 2 lands at -10 - 2 * 40 = -90.
    if (auto* rect = placed.GetComponent<engine::RectTransform>(); rect != nullptr && rowSpacing != 0.0f) {
        engine::Vector2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x, at.y - static_cast<float>(slot) * rowSpacing});
    }
}

void MissionUI::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<MissionUI>("MissionUI")
        .Inherits<foundation::BackKeyListener>()
        .Method("CallOpen", &MissionUI::CallOpen)
        .Method("Close", &MissionUI::Close)
        .Field("missionPlace", &MissionUI::missionPlace)
        .Field("missionEntryPrefab", &MissionUI::missionEntryPrefab)
        .Field("addMissionButtonPrefab", &MissionUI::addMissionButtonPrefab)
        .Field("CanCollectRewards", &MissionUI::CanCollectRewards)
        .Field("rowSpacing", &MissionUI::rowSpacing);
}

}  // namespace game
