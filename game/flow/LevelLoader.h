#pragma once
// Loads a scene by name, replacing the loaded scenes; scene data wires controls to it.

#include <string>

#include "engine/scene/Component.h"

namespace game {

class LevelLoader : public engine::Component {
public:
    void LoadLevel(const std::string& name);

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
