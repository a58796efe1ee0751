#pragma once
// AudioSource: the component that plays an audio clip on its object, routed to a mixer group.
// Its clock runs on real time while it plays (a delayed play waits first) and stands still
// under the global audio pause; a clip that does not loop stops at its end. One-shots sound over
// the clip without becoming it. The audio system advances every enabled source once a frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Component.h"

namespace engine {

// The custom curves a source carries, each over the distance to the listener as a share of the
// maximum distance.
enum class AudioSourceCurveType : int { CustomRolloff = 0, SpatialBlend = 1, ReverbZoneMix = 2, Spread = 3 };

class AudioSource : public Component {
public:
    AudioSource();

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }

    void Play() { PlayDelayed(0.0f); }
    void PlayDelayed(float seconds);
    void Stop();
    void Pause() { _paused = true; }
    void UnPause() { _paused = false; }
    // Playing or waiting out its delay, paused or not.
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip; setting it jumps there.
    float Time() const { return static_cast<float>(_time); }
    void SetTime(float seconds);

    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance) { _minDistance = distance; }
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend) { _spatialBlend = blend; }
    AudioRolloffMode RolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
    float DopplerLevel() const { return _dopplerLevel; }
    void SetDopplerLevel(float level) { _dopplerLevel = level; }
    float ReverbZoneMix() const { return _reverbZoneMix; }
    void SetReverbZoneMix(float mix) { _reverbZoneMix = mix; }
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    bool BypassEffects() const { return _bypassEffects; }
    void SetBypassEffects(bool bypass) { _bypassEffects = bypass; }
    bool BypassListenerEffects() const { return _bypassListenerEffects; }
    void SetBypassListenerEffects(bool bypass) { _bypassListenerEffects = bypass; }
    bool BypassReverbZones() const { return _bypassReverbZones; }
    void SetBypassReverbZones(bool bypass) { _bypassReverbZones = bypass; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool IgnoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore) { _ignoreListenerPause = ignore; }

    // The custom rolloff curve sets the distance fade in the custom rolloff mode (a source
    // without keys on it fades as in the logarithmic mode); the other three are kept, not heard.
    const AnimationCurve& GetCustomCurve(AudioSourceCurveType type) const {
        return _customCurves[static_cast<std::size_t>(type)];
    }
    void SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve) {
        _customCurves[static_cast<std::size_t>(type)] = std::move(curve);
    }

    // Plays a clip once over whatever the source plays; it does not become the source's clip.
    void PlayOneShot(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& LastOneShot() const { return _lastOneShot; }
    int OneShotCount() const { return _oneShotCount; }

    // The audio system's frame: moves the clocks on by `seconds` of real time.
    void Advance(double seconds, bool listenerPaused);
    // Appends what sounds now; `distanceGain` is the listener's fade for this source and
    // `angle` its direction from the listener (degrees clockwise from ahead).
    void AppendVoices(std::vector<AudioVoice>& voices, float distanceGain, float angle = 0.0f);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        std::uint64_t id = 0;
        double time = 0.0;
        bool jumped = true;
    };

    float Gain(float spatialGain) const;
    // The distance fade as far as the spatial blend lets it apply.
    float SpatialGain(float distanceGain) const;

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    std::shared_ptr<AudioClip> _lastOneShot;
    std::vector<OneShot> _oneShots;
    std::array<AnimationCurve, 4> _customCurves;
    std::uint64_t _voiceId = 0;
    double _time = 0.0;
    double _delay = 0.0;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    float _spatialBlend = 0.0f;
    float _dopplerLevel = 1.0f;
    float _reverbZoneMix = 1.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    int _priority = 128;
    int _oneShotCount = 0;
    bool _loop = false;
    bool _mute = false;
    bool _bypassEffects = false;
    bool _bypassListenerEffects = false;
    bool _bypassReverbZones = false;
    bool _playOnAwake = false;
    bool _ignoreListenerPause = false;
    bool _playing = false;
    bool _paused = false;
    bool _heldByListener = false;
    bool _jumped = false;
};

}  // namespace engine
