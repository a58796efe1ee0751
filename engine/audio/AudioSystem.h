#pragma once
// AudioSystem: the engine's audio section, run once a frame after deferred destruction. It moves
// every enabled source's clock on by the frame's real time (nothing moves under the global
// pause), fades spatial sources by their distance to the active listener and hands the voices
// that sound to the backend. The voice list keeps its storage from frame to frame, so a steady
// frame mixes without allocating.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioBackend;
class AudioListener;
class AudioSource;
class Transform;

class AudioSystem {
public:
    // Not owned; must outlive its use. Null: the headless backend.
    static void SetBackend(AudioBackend* backend);
    static AudioBackend& Backend();

    static void Step(double realDelta);
    // The first enabled listener, or null.
    static AudioListener* ActiveListener();
    static std::vector<AudioListener*> Listeners();
    // The fade of a spatial source at `distance`: 1 within its minimum distance, or in the custom
    // rolloff mode its custom rolloff curve at distance / maximum distance.
    static float DistanceGain(const AudioSource& source, float distance);
    // Degrees clockwise from the listener's forward to `offset` (source minus listener) seen
    // from above: 0 ahead, 90 right, -90 left, 180 behind.
    static float DirectionAngle(const Transform& listener, Vector3 offset);

    static std::uint64_t NextVoiceId();
    static void AddSource(AudioSource& source);
    static void RemoveSource(AudioSource& source);
    static void AddListener(AudioListener& listener);
    static void RemoveListener(AudioListener& listener);

    static void Reset();
};

}  // namespace engine
