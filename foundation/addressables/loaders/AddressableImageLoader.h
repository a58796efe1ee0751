#pragma once
// Loads a sprite onto a UI image.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "foundation/addressables/loaders/AAddressableLoader.h"

namespace foundation {

class AddressableImageLoader final : public AAddressableLoader<engine::Sprite> {
public:
    engine::Image* Image() const { return _image.Get(); }
    void SetImage(engine::Image* image) { _image = image; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void SetValue(std::shared_ptr<engine::Sprite> value) override;

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace foundation
