/*
 * Keeps the clocks of a source's clip and one-shots and turns them into voices. Once a frame the
 * audio system calls Advance, which moves the clocks and drops what has ended, then AppendVoices,
 * which reports what is left. The pause state found by Advance is reused by AppendVoices, so the
 * order matters. Starts and seeks raise a jumped flag that stays up until a voice has carried it
 * to the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

// Frame steps summed in floating point fall short of a whole by a rounding error; a clock
// this close to a mark has reached it, so thirty frames of 1/30 s end a one-second clip.
constexpr double kTimeTolerance = 1e-7;

}  // namespace

void AudioSource::PlayDelayed(float seconds) {
    _playing = true;
    _paused = false;
    _delay = std::max(0.0, static_cast<double>(seconds));
    _time = 0.0;
    // A fresh id makes a restart of the same clip a new voice for the backend.
    _voiceId = AudioSystem::NextVoiceId();
    _jumped = true;
}

void AudioSource::Stop() {
    _playing = false;
    _delay = 0.0;
    _time = 0.0;
}

void AudioSource::SetTime(float seconds) {
    _time = std::max(0.0, static_cast<double>(seconds));
    _jumped = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip) {
    _lastOneShot = clip;
    ++_oneShotCount;
    // A null or zero-length clip is still recorded and counted, but makes no voice.
    if (clip && clip->Length() > 0.0f) {
        _oneShots.push_back(OneShot{std::move(clip), AudioSystem::NextVoiceId()});
    }
}

void AudioSource::Advance(double seconds, bool listenerPaused) {
    _heldByListener = listenerPaused && !_ignoreListenerPause;
    if (_heldByListener) {
        return;
    }
    // One-shots follow the source's pitch as its clip does: a higher pitch ends them sooner.
    for (OneShot& shot : _oneShots) {
        shot.time += seconds * std::max(0.0f, _pitch);
    }
    // This runs before the check of the source's own state, so one-shots play on while the source
    // is paused or stopped.
    std::erase_if(_oneShots, [](const OneShot& shot) { return shot.time + kTimeTolerance >= shot.clip->Length(); });
    if (!_playing || _paused) {
        return;
    }
    // Only the part of the step left after the delay reaches the clip: with 0.01 s to wait and a
    // step of 0.03 s, the clip moves on by 0.02 s at pitch 1.
    const double waited = std::min(_delay, seconds);
    _delay = _delay - waited > kTimeTolerance ? _delay - waited : 0.0;
    const double length = _clip ? _clip->Length() : 0.0;
    // Without a clip, or with an empty one, the source stays playing and its clock stands still.
    if (_delay > 0.0 || length <= 0.0) {
        return;
    }
    _time += (seconds - waited) * std::max(0.0f, _pitch);
    if (_time + kTimeTolerance < length) {
        return;
    }
    if (_loop) {
        // With a length of 1 s, 1.2 wraps to 0.2. A clock a hair short of the end counts as
        // wrapped, and taking the tolerance off again can leave it just below zero, hence the
        // clamp.
        _time = std::fmod(_time + kTimeTolerance, length) - kTimeTolerance;
        _time = std::max(_time, 0.0);
    } else {
        Stop();
    }
}

float AudioSource::SpatialGain(float distanceGain) const {
    // Blend 0 ignores the distance and blend 1 takes it in full; at blend 0.5 a distance gain of
    // 0.5 becomes 0.75.
    return 1.0f + (distanceGain - 1.0f) * std::clamp(_spatialBlend, 0.0f, 1.0f);
}

float AudioSource::Gain(float spatialGain) const {
    if (_mute) {
        return 0.0f;
    }
    const float group = _output ? _output->Gain() : 1.0f;
    return std::max(0.0f, _volume) * group * spatialGain;
}

void AudioSource::AppendVoices(std::vector<AudioVoice>& voices, float distanceGain, float angle) {
    const float spatialGain = SpatialGain(distanceGain);
    const float gain = Gain(spatialGain);
    const float blend = std::clamp(_spatialBlend, 0.0f, 1.0f);
    const float placed = angle * blend;
    const bool held = _heldByListener || _paused;
    if (_playing && _clip && _delay <= 0.0) {
        voices.push_back(
            AudioVoice{_voiceId, _clip.get(), _time, gain, spatialGain, placed, _pitch, _loop, _jumped, held});
        // Cleared only once a voice has carried it, so a delayed start still reports its jump when
        // it is first heard.
        _jumped = false;
    }
    for (OneShot& shot : _oneShots) {
        // One-shots are held by the listener's pause alone, not by the source's own, matching
        // Advance.
        voices.push_back(AudioVoice{shot.id, shot.clip.get(), shot.time, gain, spatialGain, placed, _pitch, false,
                                    shot.jumped, _heldByListener});
        shot.jumped = false;
    }
}

// Room for the one-shots a source plays at once, made with the source (pooled sources are
// made ahead), so that playing on it never allocates.
AudioSource::AudioSource() { _oneShots.reserve(4); }

void AudioSource::OnEnable() {
    AudioSystem::AddSource(*this);
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    AudioSystem::RemoveSource(*this);
    Stop();
    _oneShots.clear();
}

void AudioSource::RegisterType() {
    TypeBuilder<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::_clip)
        .Field("outputAudioMixerGroup", &AudioSource::_output)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::_pitch)
        .Field("loop", &AudioSource::_loop)
        .Field("mute", &AudioSource::_mute)
        .Field("playOnAwake", &AudioSource::_playOnAwake)
        .Field("ignoreListenerPause", &AudioSource::_ignoreListenerPause)
        .Field("minDistance", &AudioSource::_minDistance)
        .Field("maxDistance", &AudioSource::_maxDistance)
        .Field("spatialBlend", &AudioSource::_spatialBlend)
        .Field("rolloffMode", &AudioSource::_rolloffMode)
        .Field("priority", &AudioSource::_priority);
}

}  // namespace engine
