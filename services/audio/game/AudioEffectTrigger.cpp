/*
 * Runs the base Start, which looks up the music player, and then plays at once if _playOnStart is
 * set.
 */
#include "services/audio/game/AudioEffectTrigger.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void AudioEffectTrigger::Start() {
    AAudioTrigger::Start();
    if (_playOnStart) {
        PlayAudio();
    }
}

void AudioEffectTrigger::RegisterType() {
    engine::TypeBuilder<AudioEffectTrigger>("AudioEffectTrigger")
        .Inherits<AAudioTrigger>()
        .Field("_playOnStart", &AudioEffectTrigger::_playOnStart);
}

}  // namespace game
