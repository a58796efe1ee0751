#pragma once
// SpatialMusicProcessor: lowers the other music as the listener nears a spatial music source:
// silent within its minimum distance, full again at its maximum; beyond that it leaves the
// last value. Gone, it gives the other music its full volume back.

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/audio/IAudioListenerResolver.h"

namespace audio {

class SpatialMusicProcessor : public engine::Component {
public:
    static constexpr float MIN_MUSIC_VOLUME = 0.0f;
    static constexpr float MAX_MUSIC_VOLUME = 1.0f;

    void Init(engine::AudioSource& source, IAudioListenerResolver* resolver, std::function<void(float)> setOtherMusicsVolume);
    // The other music's volume for a listener at `distance`, or none beyond the maximum.
    static bool VolumeAt(float distance, float minDistance, float maxDistance, float* volume);
    // Calls back no more, not even when it goes: for a player that goes before it.
    void DropCallback() { _setOtherMusicsVolume = nullptr; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::function<void(float)> _setOtherMusicsVolume;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    engine::Ref<engine::Transform> _audioTransform;
    IAudioListenerResolver* _audioListenerResolver = nullptr;
};

}  // namespace audio
