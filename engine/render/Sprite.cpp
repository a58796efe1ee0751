/*
 * Binds the sprite's file path to a scene data key.
 */
#include "engine/render/Sprite.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void Sprite::RegisterType() {
    TypeBuilder<Sprite>("Sprite").Field("source", &Sprite::source);
}

}  // namespace engine
