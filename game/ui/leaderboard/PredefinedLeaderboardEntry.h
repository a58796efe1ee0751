#pragma once
// PredefinedLeaderboardEntry: a rival of the score ladder, shipped as a data asset. Each rival
// is also a reward (the cross-app milestones): reached once the player's best score is at least
// the rival's.

#include <cstdint>
#include <string>

#include "game/ui/leaderboard/ILeaderboardEntry.h"
#include "game/ui/rewards/ScriptableReward.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {

class PredefinedLeaderboardEntry : public ScriptableReward, public ILeaderboardEntry {
public:
    std::string DisplayName() const override { return _displayName; }
    std::int32_t Score() const override { return _score; }
    foundation::AddressableAsset<engine::Sprite> Icon() const override { return _icon; }

    // The explanation with {0} the rival's name key as stored and {1} its score.
    std::string LocalizedExplanation() const override;
    bool CanClaim() const override;

    // Asset data.
    std::string _displayName;
    std::int32_t _score = 0;
    foundation::AddressableAsset<engine::Sprite> _icon;
    LocalizationKey _explanationLocalizationField;

    // Registers the name and fields asset data uses.
    static void RegisterType();
};

}  // namespace game
