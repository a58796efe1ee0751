#pragma once
// AudioEffectTrigger: plays when it starts (unless told not to); the sound follows its object.

#include "services/audio/game/AAudioTrigger.h"

namespace game {

class AudioEffectTrigger : public AAudioTrigger {
public:
    void PlayAudio() override { PlayFollowing(&GetTransform()); }

    static void RegisterType();

protected:
    void Start() override;

private:
    bool _playOnStart = true;
};

}  // namespace game
