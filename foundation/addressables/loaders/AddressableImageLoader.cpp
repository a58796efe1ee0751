#include "foundation/addressables/loaders/AddressableImageLoader.h"

namespace foundation {

void AddressableImageLoader::SetValue(std::shared_ptr<engine::Sprite> value) {
    if (engine::Image* image = _image.Get()) {
        image->SetSprite(std::move(value));
    }
}

}  // namespace foundation
