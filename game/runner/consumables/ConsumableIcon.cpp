/*
 * Registers the icon's text and image fields under the names by which scene data refers to them.
 */
#include "game/runner/consumables/ConsumableIcon.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void ConsumableIcon::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<ConsumableIcon>("ConsumableIcon")
        .Field("numberTxt", &ConsumableIcon::numberTxt)
        .Field("iconImg", &ConsumableIcon::iconImg);
}

}  // namespace game
