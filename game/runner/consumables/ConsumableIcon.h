#pragma once
// ConsumableIcon: the parts of a power-up's HUD and shop icon that screens fill in: its count
// and its picture.

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace game {

class ConsumableIcon : public engine::Component {
public:
    engine::Ref<engine::Text> numberTxt;
    engine::Ref<engine::Image> iconImg;
};

}  // namespace game
