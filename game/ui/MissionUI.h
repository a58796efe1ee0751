#pragma once
// MissionUI: the missions popup. Always three slots: a row for each of the profile's missions
// and, in each free slot, the button that offers one more mission for a rewarded ad. Claiming a
// completed mission grants its reward and rebuilds the popup. The device back key closes it.
//
// Each Open takes a new generation: a rebuild started while an earlier one still waits on its
// loads makes the earlier one drop what it loaded and stop, so rows are never doubled.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AddressableHandle.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "foundation/gameutils/BackKeyListener.h"

namespace game {

class MissionBase;

class MissionUI : public foundation::BackKeyListener {
public:
    static bool IsVisible() { return s_IsVisible; }

    engine::Task<void> Open();
    void CallOpen();
    void Close();
    void Claim(const std::weak_ptr<MissionBase>& mission);
    void OnBackKey() override;

    // The rows and buttons the last rebuild placed, in slot order.
    const std::vector<engine::AddressableHandle>& Slots() const { return _slots; }

    // Scene data: the layout parent and the addresses of the row and button templates.
    engine::Ref<engine::Transform> missionPlace;
    std::string missionEntryPrefab;
    std::string addMissionButtonPrefab;
    bool CanCollectRewards = true;
    // Slot i sits i * rowSpacing below where its template places it (0: where it places it).
    float rowSpacing = 0.0f;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseSlots();
    static engine::Task<bool> Load(engine::AddressableHandle load);
    void Place(engine::SceneObject& placed, std::size_t slot) const;

    static inline bool s_IsVisible = false;
    std::vector<engine::AddressableHandle> _slots;
    int _generation = 0;
};

}  // namespace game
