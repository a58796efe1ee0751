/*
 * Registers the reward base type with its key and icon under the text names that asset data must
 * match.
 */
#include "game/ui/rewards/ScriptableReward.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void ScriptableReward::RegisterType() {
    engine::TypeBuilder<ScriptableReward>("ScriptableReward")
        .Field("_rewardKey", &ScriptableReward::_rewardKey)
        .Field("_rewardIcon", &ScriptableReward::_rewardIcon);
}

}  // namespace game
