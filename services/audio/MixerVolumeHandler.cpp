/*
 * Converts between linear volume and the decibels the mixer parameter holds. The last linear
 * volume stays in _currentVolume, which is what a mute returns to.
 */
#include "services/audio/MixerVolumeHandler.h"

#include <cmath>

namespace audio {

MixerVolumeHandler::MixerVolumeHandler(std::shared_ptr<engine::AudioMixer> mixer, std::string exposedKey)
    : _audioMixer(std::move(mixer)), _volumeExposedKey(std::move(exposedKey)) {
    _currentVolume = MixerVolume();
}

// For example 1 gives 0 dB and 0.5 about -6.02 dB; zero and below use the threshold, as their
// logarithm is not finite.
float MixerVolumeHandler::ToDecibels(float volume) {
    // In double: the float logarithm of the smallest float is off by a few thousandths of a dB.
    const double positive = volume <= 0.0f ? _minVolumeThreshold : volume;
    return static_cast<float>(20.0 * std::log10(positive));
}

float MixerVolumeHandler::MixerVolume() const {
    // Without a mixer, 0 dB stands and the result is 1.
    float decibels = 0.0f;
    if (_audioMixer) {
        _audioMixer->GetFloat(_volumeExposedKey, &decibels);
    }
    return std::pow(10.0f, decibels / 20.0f);
}

void MixerVolumeHandler::SetMixerVolume(float volume) {
    if (_audioMixer) {
        _audioMixer->SetFloat(_volumeExposedKey, ToDecibels(volume));
    }
}

float MixerVolumeHandler::Volume() {
    // While muted the mixer holds the silent level, which must not overwrite the remembered
    // volume.
    if (_isMuted) {
        return _currentVolume;
    }
    _currentVolume = MixerVolume();
    return _currentVolume;
}

void MixerVolumeHandler::SetVolume(float volume) {
    if (_isMuted) {
        return;
    }
    _currentVolume = volume;
    SetMixerVolume(volume);
}

void MixerVolumeHandler::SetMute(bool mute) {
    _isMuted = mute;
    SetMixerVolume(mute ? 0.0f : _currentVolume);
}

}  // namespace audio
