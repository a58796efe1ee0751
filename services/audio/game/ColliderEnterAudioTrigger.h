#pragma once
// ColliderEnterAudioTrigger: plays whenever any collider enters its object's trigger volume.

#include "services/audio/game/AAudioTrigger.h"

namespace game {

class ColliderEnterAudioTrigger : public AAudioTrigger {
public:
    void PlayAudio() override { PlayFollowing(nullptr); }

    static void RegisterType();

protected:
    void OnTriggerEnter(engine::Collider& /*other*/) override { PlayAudio(); }
};

}  // namespace game
