/*
 * Plays music on sources borrowed from the shared pool and keeps a handler for each piece it has
 * started. Stopping and volume changes work on that list, so a piece missing from it is out of
 * their reach. The pool controller is held by plain pointer and used again on destruction, so it
 * must outlive the player.
 */
#include "services/audio/BackgroundMusicPlayer.h"

#include <algorithm>

namespace audio {

BackgroundMusicPlayer::BackgroundMusicPlayer(AudioPoolController& poolController,
                                             std::shared_ptr<engine::AudioMixerGroup> group)
    : _poolController(&poolController), _defaultAudioMixerGroup(std::move(group)) {}

BackgroundMusicPlayer::~BackgroundMusicPlayer() { Dispose(); }

std::shared_ptr<IReadOnlyAudioEventHandler> BackgroundMusicPlayer::PlayAudio(
    const std::shared_ptr<const AAudioEventData>& audioEvent, bool isAdditive) {
    if (!isAdditive) {
        StopAllAudios();
    }
    AudioPoolController::Source source = _poolController->Pool().Get();
    // The event's own mixer group wins; the default group also covers a null event.
    auto group = audioEvent && audioEvent->AudioMixerOutput() ? audioEvent->AudioMixerOutput() : _defaultAudioMixerGroup;
    auto handler = AudioEventHandler::Create(audioEvent, *source, std::move(group), nullptr, nullptr);
    // Only a Ready handler enters the list; otherwise the source goes straight back to the pool.
    if (handler->State() != AudioEventState::Ready) {
        _poolController->Pool().Release(source);
    } else {
        _mainBackgroundMusicHandlers.push_back(handler);
    }
    handler->Play();
    return handler;
}

void BackgroundMusicPlayer::StopAllAudios() { _poolController->StopAll(_mainBackgroundMusicHandlers); }

void BackgroundMusicPlayer::SetAudiosVolume(float value) {
    const float t = std::clamp(value, 0.0f, 1.0f);
    for (const auto& handler : _mainBackgroundMusicHandlers) {
        if (engine::AudioSource* source = handler->AudioSource()) {
            // Scaling the original volume keeps repeated calls from compounding: 0.8 with value
            // 0.5 gives 0.4 each time.
            source->SetVolume(handler->OriginalVolume() * t);
        }
    }
}

}  // namespace audio
