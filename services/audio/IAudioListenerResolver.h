#pragma once

namespace engine {
class AudioListener;
}

namespace audio {

// Finds the audio listener of the scene that is in use.
class IAudioListenerResolver {
public:
    virtual ~IAudioListenerResolver() = default;
    virtual engine::AudioListener* ActiveListener() = 0;
};

}  // namespace audio
