#pragma once
// AudioVoice: what one sounding clip asks of the device this frame. The audio system keeps the
// clock; a backend only follows it.

#include <cstddef>
#include <cstdint>

namespace engine {

class AudioClip;

// The voices a frame's lists are made ready for, so that a steady frame never grows them.
inline constexpr std::size_t kVoicesReserved = 32;

struct AudioVoice {
    // New for every start; a backend keeps its channel for as long as the id lasts.
    std::uint64_t id = 0;
    const AudioClip* clip = nullptr;
    // Seconds into the clip.
    double time = 0.0;
    // Linear: the source's volume, its groups and its distance to the listener together.
    float gain = 1.0f;
    // The part of `gain` that is the distance to the listener (1 for a source that is not
    // spatial), for a device that places the sound itself.
    float spatialGain = 1.0f;
    // Where the sound comes from: degrees clockwise from the listener's forward (0 ahead, 90 to
    // the right, -90 to the left), drawn towards 0 as the spatial blend falls; 0 when not spatial.
    float angle = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Started or moved since the last mix: the device must jump to `time`.
    bool jumped = false;
    // Held by the global pause or a paused source.
    bool paused = false;
};

}  // namespace engine
