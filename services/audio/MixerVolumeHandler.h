#pragma once
// MixerVolumeHandler: one exposed volume of a mixer as a linear value, with a mute that keeps
// the volume from before it.

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace audio {

class MixerVolumeHandler {
public:
    // The smallest positive float: a volume of 0 is written as this, about -897.07 dB.
    static constexpr float _minVolumeThreshold = 1.401298464324817e-45f;

    MixerVolumeHandler(std::shared_ptr<engine::AudioMixer> mixer, std::string exposedKey);

    float MixerVolume() const;
    void SetMixerVolume(float volume);
    float Volume();
    void SetVolume(float volume);
    bool Mute() const { return _isMuted; }
    void SetMute(bool mute);
    void MuteMixer() { SetMixerVolume(0.0f); }
    void UnmuteMixer() { SetMixerVolume(_currentVolume); }

    static float ToDecibels(float volume);

private:
    std::shared_ptr<engine::AudioMixer> _audioMixer;
    std::string _volumeExposedKey;
    float _currentVolume = 1.0f;
    bool _isMuted = false;
};

}  // namespace audio
