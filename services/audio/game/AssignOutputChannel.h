#pragma once
// AssignOutputChannel: routes its object's audio source to the music player's mixer group of
// the given name.

#include <string>

#include "engine/scene/Component.h"

namespace game {

class AssignOutputChannel : public engine::Component {
public:
    std::string mixerGroup;

    static void RegisterType();

protected:
    void Awake() override;
};

}  // namespace game
