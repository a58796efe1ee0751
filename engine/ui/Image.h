#pragma once
// Image: a UI element showing a sprite tinted by its colour, or a plain rectangle of the colour
// when it has none. An override sprite, when set, shows instead of the sprite. The fill amount
// (0 to 1) is the share of the image drawn, for bars and timers.

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) { _sprite = std::move(sprite); }
    // The override sprite when set, else the sprite.
    const std::shared_ptr<engine::Sprite>& OverrideSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }
    void SetOverrideSprite(std::shared_ptr<engine::Sprite> sprite) { _overrideSprite = std::move(sprite); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    std::shared_ptr<engine::Sprite> _sprite;
    std::shared_ptr<engine::Sprite> _overrideSprite;
    float _fillAmount = 1.0f;
};

}  // namespace engine
