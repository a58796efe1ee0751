#pragma once
// StartButton: a button's handler that starts the game proper. A new profile's first-use
// progress moves on to 1 (and is saved); then the game scene "main" replaces the loaded scenes.

#include "engine/scene/Component.h"

namespace game {

class StartButton : public engine::Component {
public:
    static constexpr const char* GameScene = "main";

    void StartGame();

    static void RegisterType();
};

}  // namespace game
