#pragma once
// AudioBackend: what makes the sound once a frame's audio state has settled. The engine calls
// Mix as the frame's audio section with every voice that sounds; a voice missing from the list
// has stopped. The window supplies a device backend; headless runs and tests keep the
// HeadlessAudioBackend, which only records.

#include <span>

#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Mix(std::span<const AudioVoice> voices) = 0;

protected:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = default;
    AudioBackend& operator=(const AudioBackend&) = default;
};

}  // namespace engine
