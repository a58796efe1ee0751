/*
 * Registers the three life-tuning numbers under the names that asset data uses for them, so a
 * changed name must change there too.
 */
#include "game/runner/lives/RunBalance.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void RunBalance::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<RunBalance>("RunBalance")
        .Field("_metersToRegenerate", &RunBalance::_metersToRegenerate)
        .Field("_maxLives", &RunBalance::_maxLives)
        .Field("_startingLife", &RunBalance::_startingLife);
}

}  // namespace game
