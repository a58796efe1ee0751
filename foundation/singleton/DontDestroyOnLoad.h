#pragma once
// Marks its scene object to survive scene loads (the native callback objects use it).

#include "engine/scene/Component.h"

namespace foundation {

class DontDestroyOnLoad : public engine::Component {
public:
    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
};

}  // namespace foundation
