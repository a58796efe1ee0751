#pragma once
// HeadlessAudioBackend: the backend without a device. It keeps the last frame's voices, so
// tests can read what would be heard; the clock itself is the audio system's, exact on a
// fixed step.

#include <span>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessAudioBackend : public AudioBackend {
public:
    HeadlessAudioBackend() { _voices.reserve(kVoicesReserved); }
    void Mix(std::span<const AudioVoice> voices) override { _voices.assign(voices.begin(), voices.end()); }
    const std::vector<AudioVoice>& Voices() const { return _voices; }

private:
    std::vector<AudioVoice> _voices;
};

}  // namespace engine
