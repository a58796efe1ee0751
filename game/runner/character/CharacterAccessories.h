#pragma once
// An accessory object on a character model, with its shop prices. The character shows one
// accessory at a time (Character::SetupAccessory).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace game {

class CharacterAccessories : public engine::Component {
public:
    std::string accessoryName;
    std::int32_t cost = 0;
    std::int32_t premiumCost = 0;
    std::shared_ptr<engine::Sprite> accessoryIcon;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
