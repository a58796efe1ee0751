/*
 * Finds the audio service through the music player and plays the trigger's event on it. Subclasses
 * decide when to play and pass PlayFollowing the transform to follow, or null for none.
 */
#include "services/audio/game/AAudioTrigger.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "services/audio/game/MusicPlayer.h"

namespace game {

void AAudioTrigger::Start() { _musicPlayer = engine::Ref<MusicPlayer>(MusicPlayer::instance()); }

audio::AudioService* AAudioTrigger::AudioService() {
    // An empty or dead Ref is looked up again on each call, so a player created after Start is
    // still found.
    if (!_musicPlayer) {
        _musicPlayer = engine::Ref<MusicPlayer>(MusicPlayer::instance());
    }
    MusicPlayer* player = _musicPlayer.Get();
    return player != nullptr ? player->AudioService() : nullptr;
}

void AAudioTrigger::PlayFollowing(engine::Transform* objectToFollow) {
    audio::AudioService* service = AudioService();
    if (service == nullptr) {
        engine::Log::Debug("No audio service yet: the sound is skipped", GetSceneObject().Name());
        return;
    }
    service->PlayAudioEffect(_audioData, objectToFollow);
}

void AAudioTrigger::RegisterType() {
    engine::TypeBuilder<AAudioTrigger>("AAudioTrigger").Field("_audioData", &AAudioTrigger::_audioData);
}

}  // namespace game
