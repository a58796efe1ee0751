#pragma once
// DefaultAudioListenerResolver: finds the listener by searching the loaded scenes, and searches
// again only when the listeners it found are all gone or disabled.

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/scene/Ref.h"
#include "services/audio/IAudioListenerResolver.h"

namespace audio {

class DefaultAudioListenerResolver : public IAudioListenerResolver {
public:
    DefaultAudioListenerResolver();
    engine::AudioListener* ActiveListener() override;

private:
    engine::AudioListener* FirstEnabled() const;
    void Search();

    engine::Ref<engine::AudioListener> _activeAudioListener;
    std::vector<engine::Ref<engine::AudioListener>> _cachedAudioListeners;
};

}  // namespace audio
