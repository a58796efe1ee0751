/*
 * Holds the lists of enabled sources and listeners and turns them into one voice list a frame.
 * Step advances each source, works out its fade and direction from the active listener, lets it
 * append its voices and passes the whole list to the backend. All of it shares one state object,
 * which components reach by adding themselves when enabled and removing themselves when disabled.
 * The lists hold plain pointers, so a component must be removed before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct AudioState {
    AudioState() { voices.reserve(kVoicesReserved); }

    HeadlessAudioBackend headless;
    AudioBackend* backend = nullptr;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    std::vector<AudioVoice> voices;
    std::uint64_t nextVoiceId = 0;
};

AudioState& State() {
    // Built on first use, so the state is ready no matter who calls first.
    static AudioState state;
    return state;
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

}  // namespace

void AudioSystem::SetBackend(AudioBackend* backend) { State().backend = backend; }

AudioBackend& AudioSystem::Backend() {
    AudioState& state = State();
    return state.backend != nullptr ? *state.backend : state.headless;
}

float AudioSystem::DirectionAngle(const Transform& listener, Vector3 offset) {
    const float right = Vector3::Dot(offset, listener.Right());
    const float ahead = Vector3::Dot(offset, listener.Forward());
    // A source directly above or below, or at the listener itself, has no direction. Without this
    // check atan2 could give 180 for a negative zero.
    if (right == 0.0f && ahead == 0.0f) {
        return 0.0f;
    }
    return std::atan2(right, ahead) * (180.0f / std::numbers::pi_v<float>);
}

float AudioSystem::DistanceGain(const AudioSource& source, float distance) {
    if (source.RolloffMode() == AudioRolloffMode::Custom) {
        const AnimationCurve& curve = source.GetCustomCurve(AudioSourceCurveType::CustomRolloff);
        if (!curve.Empty()) {
            // The floor keeps the division below defined when the maximum distance is zero or
            // negative. The minimum distance plays no part in this mode.
            const float maxDistance = std::max(source.MaxDistance(), 0.0001f);
            return std::clamp(curve.Evaluate(distance / maxDistance), 0.0f, 1.0f);
        }
    }
    const float minDistance = std::max(source.MinDistance(), 0.0001f);
    // Raised to at least the minimum, so the linear span is never negative. If the two are equal,
    // any distance beyond them divides by zero to infinity, which the clamp turns into 0.
    const float maxDistance = std::max(source.MaxDistance(), minDistance);
    if (distance <= minDistance) {
        return 1.0f;
    }
    if (source.RolloffMode() == AudioRolloffMode::Linear) {
        return std::clamp(1.0f - (distance - minDistance) / (maxDistance - minDistance), 0.0f, 1.0f);
    }
    // With a minimum of 5, distance 10 gives 0.5. The fade does not reach zero by itself, so it is
    // cut off at the maximum.
    return distance >= maxDistance ? 0.0f : minDistance / distance;
}

void AudioSystem::Step(double realDelta) {
    AudioState& state = State();
    const bool paused = AudioListener::Pause();
    const AudioListener* listener = ActiveListener();
    state.voices.clear();
    for (AudioSource* source : state.sources) {
        // Advancing first means that voices carry the time at the end of this step, and a clip
        // that ends in it adds none.
        source->Advance(realDelta, paused);
        float gain = 1.0f;
        float angle = 0.0f;
        // Without a listener, or with no spatial blend, the source keeps gain 1 and angle 0.
        if (listener != nullptr && source->SpatialBlend() > 0.0f) {
            const Transform& ears = listener->GetTransform();
            const Vector3 offset = source->GetTransform().Position() - ears.Position();
            gain = DistanceGain(*source, offset.Magnitude());
            angle = DirectionAngle(ears, offset);
        }
        source->AppendVoices(state.voices, gain, angle);
    }
    // An empty list is handed over too, so the backend learns that the last voices have ended.
    Backend().Mix(state.voices);
}

AudioListener* AudioSystem::ActiveListener() {
    const auto& listeners = State().listeners;
    // The listener enabled earliest leads; once it is removed, the next in line takes over.
    return listeners.empty() ? nullptr : listeners.front();
}

std::vector<AudioListener*> AudioSystem::Listeners() { return State().listeners; }

// Counting up before returning makes 1 the first id, so 0, the id of a source that has not played,
// is never given out.
std::uint64_t AudioSystem::NextVoiceId() { return ++State().nextVoiceId; }

void AudioSystem::AddSource(AudioSource& source) { State().sources.push_back(&source); }

void AudioSystem::RemoveSource(AudioSource& source) { Remove(State().sources, &source); }

void AudioSystem::AddListener(AudioListener& listener) { State().listeners.push_back(&listener); }

void AudioSystem::RemoveListener(AudioListener& listener) { Remove(State().listeners, &listener); }

// The chosen backend and the id counter stay as they are, so ids do not repeat after a reset.
void AudioSystem::Reset() {
    AudioState& state = State();
    state.sources.clear();
    state.listeners.clear();
    state.voices.clear();
    state.headless.Mix({});
}

}  // namespace engine
