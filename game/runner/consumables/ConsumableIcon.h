#pragma once
// ConsumableIcon: the parts of a power-up's HUD and shop icon that screens fill in: its count
// and its picture.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ConsumableIcon : public engine::Component {
public:
    engine::Ref<engine::Text> numberTxt;
    engine::Ref<engine::Image> iconImg;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
