/*
 * Forwards volume and mute calls to three separate mixer handlers, one per channel. Each accessor
 * checks its handler first, so the object may still be called after Dispose: setters are then
 * ignored and getters return a fixed value.
 */
#pragma once
// VolumeConfiguration: the general, effects and music volumes of the audio system, linear
// (1: unchanged), each with its own mute.

#include <memory>

#include "services/audio/AudioServiceSettings.h"
#include "services/audio/MixerVolumeHandler.h"

namespace audio {

class VolumeConfiguration {
public:
    explicit VolumeConfiguration(const AudioServiceSettings& settings);

    // The handler supplies the value while it exists; 0.0f is the answer once it is gone, and the
    // two other volume getters follow the same rule.
    float GeneralVolume() { return _generalMixerHandler ? _generalMixerHandler->Volume() : 0.0f; }
    void SetGeneralVolume(float v) { if (_generalMixerHandler) { _generalMixerHandler->SetVolume(v); } }
    float AudioEffectsVolume() { return _audioEffectsMixerHandler ? _audioEffectsMixerHandler->Volume() : 0.0f; }
    void SetAudioEffectsVolume(float v) { if (_audioEffectsMixerHandler) { _audioEffectsMixerHandler->SetVolume(v); } }
    float BackgroundAudioVolume() { return _backgroundMusicMixerHandler ? _backgroundMusicMixerHandler->Volume() : 0.0f; }
    void SetBackgroundAudioVolume(float v) { if (_backgroundMusicMixerHandler) { _backgroundMusicMixerHandler->SetVolume(v); } }
    // Without a handler this reads false, so a disposed configuration reports itself as not muted.
    bool Mute() const { return _generalMixerHandler && _generalMixerHandler->Mute(); }
    void SetMute(bool m) { if (_generalMixerHandler) { _generalMixerHandler->SetMute(m); } }
    bool MuteAudioEffects() const { return _audioEffectsMixerHandler && _audioEffectsMixerHandler->Mute(); }
    void SetMuteAudioEffects(bool m) { if (_audioEffectsMixerHandler) { _audioEffectsMixerHandler->SetMute(m); } }
    bool MuteBackgroundMusic() const { return _backgroundMusicMixerHandler && _backgroundMusicMixerHandler->Mute(); }
    void SetMuteBackgroundMusic(bool m) { if (_backgroundMusicMixerHandler) { _backgroundMusicMixerHandler->SetMute(m); } }

    void Dispose();

private:
    // Owned here alone, set by the constructor and null only after Dispose, which is what the
    // accessors test for.
    std::unique_ptr<MixerVolumeHandler> _generalMixerHandler;
    std::unique_ptr<MixerVolumeHandler> _audioEffectsMixerHandler;
    std::unique_ptr<MixerVolumeHandler> _backgroundMusicMixerHandler;
};

}  // namespace audio
