#pragma once
// MainMenu: a scene button's way to load a scene by name, replacing the open ones.

#include <string>

#include "engine/scene/Component.h"

namespace game {

class MainMenu : public engine::Component {
public:
    void LoadScene(const std::string& name);

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
