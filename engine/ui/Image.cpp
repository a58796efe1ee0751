/*
 * Registers the sprites and fill amount under their scene data names, on top of the fields
 * inherited from Graphic.
 */
#include "engine/ui/Image.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void Image::RegisterType() {
    TypeBuilder<Image>("Image")
        .Inherits<Graphic>()
        .Field("sprite", &Image::_sprite)
        .Field("overrideSprite", &Image::_overrideSprite)
        .Field("fillAmount", &Image::_fillAmount);
}

}  // namespace engine
