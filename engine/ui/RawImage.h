#pragma once
// RawImage: a UI element showing a whole texture, tinted by its colour.

#include <memory>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<engine::Texture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<engine::Texture> texture) { _texture = std::move(texture); }

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    std::shared_ptr<engine::Texture> _texture;
};

}  // namespace engine
