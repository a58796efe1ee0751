#pragma once
// Marks its scene object to survive scene loads (the native callback objects use it).

#include "engine/scene/Component.h"

namespace foundation {

class DontDestroyOnLoad : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace foundation
