/*
 * Registers only the file path; size and pixels stay runtime data.
 */
#include "engine/render/Texture.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void Texture::RegisterType() {
    TypeBuilder<Texture>("Texture").Field("source", &Texture::source);
}

}  // namespace engine
