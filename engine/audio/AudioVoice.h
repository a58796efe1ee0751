#pragma once
// AudioVoice: what one sounding clip asks of the device this frame. The audio system keeps the
// clock; a backend only follows it.

#include <cstdint>

namespace engine {

class AudioClip;

struct AudioVoice {
    // New for every start; a backend keeps its channel for as long as the id lasts.
    std::uint64_t id = 0;
    const AudioClip* clip = nullptr;
    // Seconds into the clip.
    double time = 0.0;
    // Linear: the source's volume, its groups and its distance to the listener together.
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Started or moved since the last mix: the device must jump to `time`.
    bool jumped = false;
    // Held by the global pause or a paused source.
    bool paused = false;
};

}  // namespace engine
