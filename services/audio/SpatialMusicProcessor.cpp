/*
 * Turns the listener's distance from a music source into a volume for the other music, once per
 * Update. Init must come first: it copies the source's distances, so later changes to them are not
 * seen, and stores the callback that receives each volume.
 */
#include "services/audio/SpatialMusicProcessor.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/math/Vector3.h"

namespace audio {

void SpatialMusicProcessor::Init(engine::AudioSource& source, IAudioListenerResolver* resolver,
                                 std::function<void(float)> setOtherMusicsVolume) {
    minDistance = source.MinDistance();
    maxDistance = source.MaxDistance();
    _audioTransform = engine::Ref<engine::Transform>(&source.GetTransform());
    _audioListenerResolver = resolver;
    _setOtherMusicsVolume = std::move(setOtherMusicsVolume);
}

// Maps the distance linearly and clamps it. With a minimum of 2 and a maximum of 10, distance 4
// gives (4 - 2) / 8 = 0.25, and distance 1 gives -0.125, clamped to 0.
bool SpatialMusicProcessor::VolumeAt(float distance, float minDistance, float maxDistance, float* volume) {
    if (distance > maxDistance) {
        return false;
    }
    const float span = maxDistance - minDistance;
    // Equal distances would divide by zero, so that case is decided by comparison.
    const float t = span > 0.0f ? (distance - minDistance) / span : (distance <= minDistance ? 0.0f : 1.0f);
    if (volume != nullptr) {
        *volume = std::clamp(t, MIN_MUSIC_VOLUME, MAX_MUSIC_VOLUME);
    }
    return true;
}

void SpatialMusicProcessor::Update() {
    engine::AudioListener* listener = _audioListenerResolver ? _audioListenerResolver->ActiveListener() : nullptr;
    engine::Transform* own = _audioTransform.Get();
    if (listener == nullptr || own == nullptr || !_setOtherMusicsVolume) {
        return;
    }
    const float distance = engine::Vector3::Distance(listener->GetTransform().Position(), own->Position());
    float volume = 0.0f;
    if (VolumeAt(distance, minDistance, maxDistance, &volume)) {
        _setOtherMusicsVolume(volume);
    }
}

// Update will not run again to raise the volume, so the full value is sent here before the
// callback is dropped.
void SpatialMusicProcessor::OnDestroy() {
    if (_setOtherMusicsVolume) {
        _setOtherMusicsVolume(MAX_MUSIC_VOLUME);
    }
    _setOtherMusicsVolume = nullptr;
}

}  // namespace audio
