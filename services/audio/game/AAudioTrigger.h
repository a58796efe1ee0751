#pragma once
// AAudioTrigger: plays an audio event as a sound effect through the music player's audio
// service when something happens. A trigger that fires before the music player exists takes
// the service as soon as there is one, and until then plays nothing.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/audio/AAudioEventData.h"
#include "services/audio/AudioService.h"

namespace game {

class MusicPlayer;

class AAudioTrigger : public engine::Component {
public:
    const std::shared_ptr<audio::AAudioEventData>& AudioData() const { return _audioData; }
    audio::AudioService* AudioService();
    virtual void PlayAudio() = 0;

    static void RegisterType();

protected:
    AAudioTrigger() = default;
    void Start() override;
    void PlayFollowing(engine::Transform* objectToFollow);

private:
    std::shared_ptr<audio::AAudioEventData> _audioData;
    engine::Ref<MusicPlayer> _musicPlayer;
};

}  // namespace game
