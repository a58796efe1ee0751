#include "foundation/addressables/loaders/AddressableTextureLoader.h"

namespace foundation {

void AddressableTextureLoader::SetValue(std::shared_ptr<engine::Texture> value) {
    if (engine::RawImage* image = _image.Get()) {
        image->SetTexture(value);
    }
    // Materials name their texture; an empty name shows none.
    if (engine::MeshRenderer* renderer = _renderer.Get()) {
        renderer->GetMaterial().SetMainTexture(value != nullptr ? value->Name() : "");
    }
}

}  // namespace foundation
