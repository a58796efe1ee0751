#pragma once
// AudioListener: the ears of the scene, on the camera's object; spatial sources are heard from
// the first active one. It also holds the engine-wide audio pause, which the game's pause menu
// sets and game code that must stand still while paused reads.

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static bool Pause() { return s_Pause; }
    static void SetPause(bool pause) { s_Pause = pause; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline bool s_Pause = false;
};

}  // namespace engine
