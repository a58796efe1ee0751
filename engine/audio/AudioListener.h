#pragma once
// AudioListener: the engine-wide audio pause. The game's pause menu sets it, and game code
// that must stand still while paused reads it.

namespace engine {

class AudioListener {
public:
    static bool Pause() { return s_Pause; }
    static void SetPause(bool pause) { s_Pause = pause; }

private:
    static inline bool s_Pause = false;
};

}  // namespace engine
