#pragma once
// ScriptableReward: a data asset describing a one-time reward the game backend grants: the key
// it is claimed and tracked under, its icon, a text that explains how it is earned and the
// rule for whether the player has earned it. The rivals of the score ladder are such assets.

#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/Sprite.h"
#include "foundation/addressables/keys/AddressableAsset.h"

namespace game {

class ScriptableReward : public engine::Asset {
public:
    const std::string& RewardKey() const { return _rewardKey; }
    const foundation::AddressableAsset<engine::Sprite>& RewardIcon() const { return _rewardIcon; }
    virtual std::string LocalizedExplanation() const = 0;
    virtual bool CanClaim() const = 0;

    // Asset data.
    std::string _rewardKey;
    foundation::AddressableAsset<engine::Sprite> _rewardIcon;

    // Registers the name and fields asset data uses.
    static void RegisterType();
};

}  // namespace game
