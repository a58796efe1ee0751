/*
 * Shows one loaded texture on up to two targets, skipping those unset or gone. A null value from a
 * failed load clears both.
 */
#include "foundation/addressables/loaders/AddressableTextureLoader.h"

#include "engine/types/TypeRegistry.h"

namespace foundation {

void AddressableTextureLoader::SetValue(std::shared_ptr<engine::Texture> value) {
    if (engine::RawImage* image = _image.Get()) {
        // Copied, not moved, because the renderer branch below still reads the value.
        image->SetTexture(value);
    }
    // Materials name their texture; an empty name shows none.
    if (engine::MeshRenderer* renderer = _renderer.Get()) {
        renderer->GetMaterial().SetMainTexture(value != nullptr ? value->Name() : "");
    }
}

void AddressableTextureLoader::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<AddressableTextureLoader>("AddressableTextureLoader")
        .Field("_image", &AddressableTextureLoader::_image)
        .Field("_renderer", &AddressableTextureLoader::_renderer);
}

}  // namespace foundation
