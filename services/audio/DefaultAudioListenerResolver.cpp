/*
 * Keeps two caches in front of a scene search: the listener last returned, and all listeners the
 * last search found. ActiveListener tries the first, then the second, and searches the scenes only
 * when both fail. The cached references are tested before use because a listener can be destroyed
 * between calls.
 */
#include "services/audio/DefaultAudioListenerResolver.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace audio {

DefaultAudioListenerResolver::DefaultAudioListenerResolver() {
    engine::Log::Warning(
        "You are currently using the default audio listener resolver that finds the audio listener through the find "
        "objects calls, which is not ideal. To get a better performance in this behaviour, implement a custom "
        "IAudioListenerResolver and pass it in the initialization call of the audioService",
        "Audio Service");
    Search();
    _activeAudioListener = engine::Ref<engine::AudioListener>(FirstEnabled());
}

void DefaultAudioListenerResolver::Search() {
    _cachedAudioListeners.clear();
    for (engine::AudioListener* listener : engine::SceneManager::FindObjectsOfType<engine::AudioListener>()) {
        _cachedAudioListeners.emplace_back(listener);
    }
}

engine::AudioListener* DefaultAudioListenerResolver::FirstEnabled() const {
    for (const auto& listener : _cachedAudioListeners) {
        if (listener && listener->IsActiveAndEnabled()) {
            return listener.Get();
        }
    }
    return nullptr;
}

engine::AudioListener* DefaultAudioListenerResolver::ActiveListener() {
    // The current listener is kept while it stays enabled, even if another one is enabled later.
    if (_activeAudioListener && _activeAudioListener->IsActiveAndEnabled()) {
        return _activeAudioListener.Get();
    }
    engine::AudioListener* found = FirstEnabled();
    if (found == nullptr) {
        Search();
        found = FirstEnabled();
    }
    // A null result is stored too, so while no listener is enabled every call searches again.
    _activeAudioListener = engine::Ref<engine::AudioListener>(found);
    return found;
}

}  // namespace audio
