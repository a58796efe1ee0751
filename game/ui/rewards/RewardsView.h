#pragma once
// RewardsView: lists the reward assets of one label, one row per reward, each time it is
// enabled. The assets load once, on the first showing, and are released with the view; rows
// are remade at each showing. RewardItemView rows carry no reward data.

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "foundation/addressables/keys/AddressableLabel.h"
#include "foundation/addressables/requests/LoadedValue.h"
#include "game/ui/rewards/ScriptableReward.h"

namespace game {

class RewardItemView : public engine::Component {
public:
    void Bind(const ScriptableReward&) {}

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

class RewardsView : public engine::Component {
public:
    using Rewards = std::vector<std::shared_ptr<ScriptableReward>>;

    // Rebuilds the rows; not awaited by its callers.
    engine::Task<void> Show();
    // The rows' objects.
    const std::vector<engine::Ref<engine::SceneObject>>& Items() const { return _items; }

    // Scene data.
    foundation::AddressableLabel _rewardsLabel;
    std::shared_ptr<engine::Template> _itemPrefab;
    engine::Ref<engine::RectTransform> _itemsRoot;
    engine::Ref<engine::RectTransform> _noRewards;
    engine::Ref<engine::RectTransform> _loading;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The label's assets, loaded by the first showing and shared by the later ones.
    engine::Task<const Rewards*> RewardLoading();

    std::vector<engine::Ref<engine::SceneObject>> _items;
    std::optional<foundation::LoadedValue<Rewards>> _rewardLoading;
    bool _loadingStarted = false;
    engine::CancellationTokenSource _destroyed;
};

}  // namespace game
