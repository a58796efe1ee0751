/*
 * Registers the cycle length and both gradients under their member names, so renaming one here
 * means that stored data must change with it.
 */
#include "game/runner/cameras/DayNightConfigToolSettings.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void DayNightConfigToolSettings::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<DayNightConfigToolSettings>("DayNightConfigToolSettings")
        .Field("_totalLength", &DayNightConfigToolSettings::_totalLength)
        .Field("_ambientColor", &DayNightConfigToolSettings::_ambientColor)
        .Field("_fogColor", &DayNightConfigToolSettings::_fogColor);
}

}  // namespace game
