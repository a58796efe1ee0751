/*
 * Registers the trigger type on top of its base, adding no fields of its own.
 */
#include "services/audio/game/ColliderEnterAudioTrigger.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void ColliderEnterAudioTrigger::RegisterType() {
    engine::TypeBuilder<ColliderEnterAudioTrigger>("ColliderEnterAudioTrigger").Inherits<AAudioTrigger>();
}

}  // namespace game
