/*
 * Ties the data keys "length" and "prefabList" to the members of a zone.
 */
#include "game/runner/themes/ThemeZone.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void ThemeZone::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<ThemeZone>("ThemeZone").Field("length", &ThemeZone::length).Field("prefabList", &ThemeZone::prefabList);
}

}  // namespace game
