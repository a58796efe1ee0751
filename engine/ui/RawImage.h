#pragma once
// RawImage: a UI element showing a whole texture, tinted by its colour.

#include <memory>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

void RegisterEngineTypes();

class RawImage : public Graphic {
public:
    const std::shared_ptr<engine::Texture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<engine::Texture> texture) { _texture = std::move(texture); }

private:
    friend void RegisterEngineTypes();

    std::shared_ptr<engine::Texture> _texture;
};

}  // namespace engine
