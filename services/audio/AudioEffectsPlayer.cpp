/*
 * Plays effects on pooled sources and reuses the handlers that run them. PlayAudio takes a source
 * and sets up a handler, which stays in the live list while it sounds. Its end callback leads to
 * Unregister, which gives the source back and moves the handler to the idle list. TakeUnused draws
 * from there for a later effect.
 */
#include "services/audio/AudioEffectsPlayer.h"

#include <algorithm>
#include <iterator>

namespace audio {

AudioEffectsPlayer::AudioEffectsPlayer(AudioPoolController& poolController, SoftParenting* softParentSystem,
                                       std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup)
    : _poolController(&poolController),
      _softParentSystem(softParentSystem),
      _audioMixerGroup(std::move(audioMixerGroup)) {
    // Made ahead, so that effects played at once (coins taken in a row) allocate nothing until
    // more play together than ever before.
    _eventHandlers.reserve(kMaxIdleHandlers);
    _idleHandlers.reserve(kMaxIdleHandlers);
    for (std::size_t i = 0; i < kHandlersMadeAhead; ++i) {
        _idleHandlers.push_back(std::make_shared<AudioEventHandler>());
    }
}

// The end callbacks hold this player by plain pointer, so effects must not outlive it.
AudioEffectsPlayer::~AudioEffectsPlayer() { Dispose(); }

std::shared_ptr<IReadOnlyAudioEventHandler> AudioEffectsPlayer::PlayAudio(
    const std::shared_ptr<const AAudioEventData>& audioEvent, engine::Transform* objectToFollow) {
    AudioPoolController::Source source = _poolController->Pool().Get();
    // The event's own mixer group wins; the player's group serves events without one.
    auto group = audioEvent && audioEvent->AudioMixerOutput() ? audioEvent->AudioMixerOutput() : _audioMixerGroup;
    auto handler = AudioEventHandler::Create(
        audioEvent, *source, std::move(group), [this](AudioEventHandler& h) { Unregister(h); }, objectToFollow,
        TakeUnused());
    // When the source has no clip, the handler has already ended inside Create: Unregister has
    // released the source and the state is no longer Ready. The caller still gets that handler,
    // not null.
    if (handler->State() == AudioEventState::Ready) {
        if (objectToFollow != nullptr && _softParentSystem) {
            _softParentSystem->Register(source->GetTransform(), *objectToFollow);
        }
        _eventHandlers.push_back(handler);
        handler->Play();
    }
    return handler;
}

void AudioEffectsPlayer::Unregister(AudioEventHandler& handler) {
    if (engine::AudioSource* source = handler.AudioSource()) {
        _poolController->Pool().Release(AudioPoolController::Source(source));
    }
    if (handler.IsFollowing() && _softParentSystem && handler.AudioSourceTransform() != nullptr) {
        _softParentSystem->Unregister(*handler.AudioSourceTransform());
    }
    auto live = std::find_if(_eventHandlers.begin(), _eventHandlers.end(),
                             [&handler](const auto& entry) { return entry.get() == &handler; });
    // A handler that failed in Create was never listed, and one already unregistered is gone from
    // the list. Stopping here keeps it from entering the idle list twice.
    if (live == _eventHandlers.end()) {
        return;
    }
    if (_idleHandlers.size() < kMaxIdleHandlers) {
        _idleHandlers.push_back(std::move(*live));
    }
    _eventHandlers.erase(live);
}

// A use count of 1 means the idle list is the sole owner. A finished handler whose handle a caller
// still keeps is passed over, so that handle never starts to control someone else's effect.
std::shared_ptr<AudioEventHandler> AudioEffectsPlayer::TakeUnused() {
    // The one that finished last first: those made ahead wait at the front until needed.
    auto unused = std::find_if(_idleHandlers.rbegin(), _idleHandlers.rend(),
                               [](const auto& idle) { return idle.use_count() == 1; });
    if (unused == _idleHandlers.rend()) {
        return nullptr;
    }
    std::shared_ptr<AudioEventHandler> handler = std::move(*unused);
    // The base of a reverse iterator lies one past its element, hence the step: for the last of 8
    // entries, next(unused).base() points at index 7.
    _idleHandlers.erase(std::next(unused).base());
    return handler;
}

std::shared_ptr<AudioEventHandler> AudioEffectsPlayer::LivePlaying(const IReadOnlyAudioEventHandler* handle) const {
    auto it = std::find_if(_eventHandlers.begin(), _eventHandlers.end(),
                           [handle](const auto& live) { return handle != nullptr && live.get() == handle; });
    if (it == _eventHandlers.end() || !(*it)->IsPlaying()) {
        return nullptr;
    }
    // The returned copy keeps the handler alive while StopAudio takes it off the list.
    return *it;
}

void AudioEffectsPlayer::StopAudio(const IReadOnlyAudioEventHandler* handle) {
    if (auto handler = LivePlaying(handle)) {
        handler->Stop();
        // Stop does not run the end callback, so the source is given back here. Dispose then
        // cancels the pending finish wait.
        Unregister(*handler);
        handler->Dispose();
    }
}

void AudioEffectsPlayer::SetAudioVolume(const IReadOnlyAudioEventHandler* handle, float volume) {
    if (auto handler = LivePlaying(handle)) {
        handler->SetVolume(volume);
    }
}

void AudioEffectsPlayer::StopAllAudios() { _poolController->StopAll(_eventHandlers); }

void AudioEffectsPlayer::Dispose() { StopAllAudios(); }

}  // namespace audio
