/*
 * Builds the audio system from its settings and hands each request to the player in charge. Init
 * makes the pool and the soft parenting first, because the players are constructed with them.
 * Until Init succeeds, and again after Dispose, the players are null: play calls then return null,
 * and stop and volume calls do nothing.
 */
#include "services/audio/AudioService.h"

#include "services/audio/DefaultAudioListenerResolver.h"

namespace audio {

// Harmless after an explicit Dispose, as everything that call checks is null by then.
AudioService::~AudioService() { Dispose(); }

bool AudioService::Init(std::unique_ptr<IAudioListenerResolver> audioListenerResolver) {
    _settings = AudioServiceSettings::Loaded();
    // Leaving here creates no players, so the service stays silent rather than half built.
    if (!_settings) {
        return false;
    }
    // The last argument fills the pool at once with the initial number of sources, 40 unless the
    // settings say otherwise.
    _poolController = std::make_unique<AudioPoolController>(_settings->InitialObjectPoolSize(),
                                                             _settings->MaxObjectPoolSize(), true);
    _softParentController = std::make_unique<SoftParentingController>();
    _audioListenerResolver =
        audioListenerResolver ? std::move(audioListenerResolver) : std::make_unique<DefaultAudioListenerResolver>();
    // Still owned by its controller, which therefore has to outlive the players that receive this
    // pointer.
    SoftParenting* softParent = _softParentController->SoftParent();
    _audioEffectsPlayer = std::make_unique<AudioEffectsPlayer>(*_poolController, softParent,
                                                               _settings->AudioEffectsMixerData().AudioMixerGroup);
    _backgroundMusicPlayer =
        std::make_unique<BackgroundMusicPlayer>(*_poolController, _settings->BackgroundMusicMixerData().AudioMixerGroup);
    _spatialMusicPlayer = std::make_unique<SpatialMusicPlayer>(
        *_poolController, _settings->BackgroundMusicMixerData().AudioMixerGroup, softParent, _audioListenerResolver.get());
    BackgroundMusicPlayer* background = _backgroundMusicPlayer.get();
    // Spatial music turns the background music down through this callback. It holds a bare
    // pointer, so the background player must exist for as long as the spatial player can raise the
    // event.
    _spatialMusicPlayer->SetOthersMusicVolume().Add([background](float v) { background->SetAudiosVolume(v); });
    _volumeConfiguration = std::make_unique<VolumeConfiguration>(*_settings);
    return true;
}

std::shared_ptr<IReadOnlyAudioEventHandler> AudioService::PlayAudioEffect(
    const std::shared_ptr<const AAudioEventData>& audioEvent, engine::Transform* objectToFollow) {
    return _audioEffectsPlayer ? _audioEffectsPlayer->PlayAudio(audioEvent, objectToFollow) : nullptr;
}

void AudioService::StopAudioEffect(const IReadOnlyAudioEventHandler* handle) {
    if (_audioEffectsPlayer) {
        _audioEffectsPlayer->StopAudio(handle);
    }
}

void AudioService::SetAudioVolume(const IReadOnlyAudioEventHandler* handle, float volume) {
    if (_audioEffectsPlayer) {
        _audioEffectsPlayer->SetAudioVolume(handle, volume);
    }
}

std::shared_ptr<IReadOnlyAudioEventHandler> AudioService::PlayBackgroundMusic(
    const std::shared_ptr<const AAudioEventData>& audioEvent, bool isAdditive) {
    return _backgroundMusicPlayer ? _backgroundMusicPlayer->PlayAudio(audioEvent, isAdditive) : nullptr;
}

void AudioService::StopAllBackgroundMusic() {
    if (_backgroundMusicPlayer) {
        _backgroundMusicPlayer->StopAllAudios();
    }
}

std::shared_ptr<IReadOnlyAudioEventHandler> AudioService::PlaySpatialMusic(
    const std::shared_ptr<const AAudioEventData>& audioEvent, engine::Transform& objectToFollow) {
    return _spatialMusicPlayer ? _spatialMusicPlayer->PlayAudio(audioEvent, objectToFollow) : nullptr;
}

// Works in two passes. The first stops and disposes everything while all the objects still exist,
// so a sound that ends can still reach its player and the pool. The second frees them, the players
// before the pool and the soft parenting they use.
void AudioService::Dispose() {
    if (_audioEffectsPlayer) {
        _audioEffectsPlayer->Dispose();
    }
    StopAllBackgroundMusic();
    // Disposed while the background player is still there, because the volume callback set up in
    // Init points to it.
    if (_spatialMusicPlayer) {
        _spatialMusicPlayer->Dispose();
    }
    if (_poolController) {
        _poolController->Dispose();
    }
    if (_softParentController) {
        _softParentController->Dispose();
    }
    if (_volumeConfiguration) {
        _volumeConfiguration->Dispose();
    }
    _volumeConfiguration.reset();
    _audioEffectsPlayer.reset();
    _backgroundMusicPlayer.reset();
    _spatialMusicPlayer.reset();
    _poolController.reset();
    _softParentController.reset();
}

}  // namespace audio
