#pragma once
// AudioService: the audio system's facade. It owns the source pool, the follow mechanism and
// the three players (effects, background music, spatial music), and exposes the mixer volumes.
// Usable from Init to Dispose; the game's one service lives for the whole process.

#include <memory>

#include "services/audio/AudioEffectsPlayer.h"
#include "services/audio/AudioPoolController.h"
#include "services/audio/AudioServiceSettings.h"
#include "services/audio/BackgroundMusicPlayer.h"
#include "services/audio/IAudioListenerResolver.h"
#include "services/audio/SoftParentingController.h"
#include "services/audio/SpatialMusicPlayer.h"
#include "services/audio/VolumeConfiguration.h"

namespace audio {

class AudioService {
public:
    AudioService() = default;
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Null resolver: the default one. False (logged) when the settings cannot be loaded.
    bool Init(std::unique_ptr<IAudioListenerResolver> audioListenerResolver);

    std::shared_ptr<IReadOnlyAudioEventHandler> PlayAudioEffect(const std::shared_ptr<const AAudioEventData>& audioEvent,
                                                                engine::Transform* objectToFollow);
    void StopAudioEffect(const IReadOnlyAudioEventHandler* handle);
    void SetAudioVolume(const IReadOnlyAudioEventHandler* handle, float volume);
    std::shared_ptr<IReadOnlyAudioEventHandler> PlayBackgroundMusic(
        const std::shared_ptr<const AAudioEventData>& audioEvent, bool isAdditive);
    void StopAllBackgroundMusic();
    std::shared_ptr<IReadOnlyAudioEventHandler> PlaySpatialMusic(const std::shared_ptr<const AAudioEventData>& audioEvent,
                                                                 engine::Transform& objectToFollow);

    VolumeConfiguration* GetVolumeConfiguration() const { return _volumeConfiguration.get(); }
    void SetVolumeConfiguration(std::unique_ptr<VolumeConfiguration> configuration) {
        _volumeConfiguration = std::move(configuration);
    }
    AudioPoolController* PoolController() const { return _poolController.get(); }
    void Dispose();

private:
    std::unique_ptr<AudioEffectsPlayer> _audioEffectsPlayer;
    std::unique_ptr<BackgroundMusicPlayer> _backgroundMusicPlayer;
    std::unique_ptr<SpatialMusicPlayer> _spatialMusicPlayer;
    std::unique_ptr<AudioPoolController> _poolController;
    std::unique_ptr<SoftParentingController> _softParentController;
    std::shared_ptr<AudioServiceSettings> _settings;
    std::unique_ptr<IAudioListenerResolver> _audioListenerResolver;
    std::unique_ptr<VolumeConfiguration> _volumeConfiguration;
};

}  // namespace audio
