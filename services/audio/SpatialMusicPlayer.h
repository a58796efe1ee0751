#pragma once
// SpatialMusicPlayer: music that follows an object and lowers the other music as the listener
// comes near it (SpatialMusicProcessor).

#include <memory>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "services/audio/AudioEventHandler.h"
#include "services/audio/AudioPoolController.h"
#include "services/audio/IAudioListenerResolver.h"
#include "services/audio/SoftParenting.h"
#include "services/audio/SpatialMusicProcessor.h"

namespace audio {

class SpatialMusicPlayer {
public:
    SpatialMusicPlayer(AudioPoolController& poolController, std::shared_ptr<engine::AudioMixerGroup> group,
                       SoftParenting* softParentSystem, IAudioListenerResolver* resolver);
    ~SpatialMusicPlayer();
    SpatialMusicPlayer(const SpatialMusicPlayer&) = delete;
    SpatialMusicPlayer& operator=(const SpatialMusicPlayer&) = delete;

    engine::Event<float>& SetOthersMusicVolume() { return _setOthersMusicVolume; }
    std::shared_ptr<IReadOnlyAudioEventHandler> PlayAudio(const std::shared_ptr<const AAudioEventData>& audioEvent,
                                                          engine::Transform& objectToFollow);
    void StopAllAudios();
    void Dispose();

private:
    void Unregister(AudioEventHandler& handler);
    void AddProcessor(AudioEventHandler& handler, engine::AudioSource& source);

    std::vector<std::shared_ptr<AudioEventHandler>> _spatialBackgroundMusicHandlers;
    AudioPoolController* _poolController = nullptr;
    std::shared_ptr<engine::AudioMixerGroup> _audioMixerGroup;
    engine::Ref<SoftParenting> _softParentSystem;
    IAudioListenerResolver* _audioListenerResolver = nullptr;
    engine::Event<float> _setOthersMusicVolume;
    // The processors made, which call back into this player until they are destroyed at the
    // end of a frame: a disposed player cuts them off first.
    std::vector<engine::Ref<SpatialMusicProcessor>> _processors;
};

}  // namespace audio
