/*
 * Hands the loaded sprite to the UI image, if that still exists. A failed load passes null, which
 * takes the old sprite off.
 */
#include "foundation/addressables/loaders/AddressableImageLoader.h"

#include "engine/types/TypeRegistry.h"

namespace foundation {

void AddressableImageLoader::SetValue(std::shared_ptr<engine::Sprite> value) {
    if (engine::Image* image = _image.Get()) {
        image->SetSprite(std::move(value));
    }
}

void AddressableImageLoader::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<AddressableImageLoader>("AddressableImageLoader").Field("_image", &AddressableImageLoader::_image);
}

}  // namespace foundation
