/*
 * Registers RawImage as a Graphic whose texture scene data can set.
 */
#include "engine/ui/RawImage.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void RawImage::RegisterType() {
    TypeBuilder<RawImage>("RawImage").Inherits<Graphic>().Field("texture", &RawImage::_texture);
}

}  // namespace engine
