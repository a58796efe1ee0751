#pragma once
// Loads a texture onto a raw UI image and/or a renderer's material, whichever are set.

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "foundation/addressables/loaders/AAddressableLoader.h"

namespace foundation {

class AddressableTextureLoader final : public AAddressableLoader<engine::Texture> {
public:
    engine::RawImage* Image() const { return _image.Get(); }
    void SetImage(engine::RawImage* image) { _image = image; }
    engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
    void SetRenderer(engine::MeshRenderer* renderer) { _renderer = renderer; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void SetValue(std::shared_ptr<engine::Texture> value) override;

private:
    engine::Ref<engine::RawImage> _image;
    engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace foundation
