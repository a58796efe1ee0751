/*
 * Plays music events on pooled audio sources that follow a scene object. PlayAudio takes a source,
 * wraps it in a handler, pairs its transform with the followed one and adds a processor that
 * reports volumes for the other music. When the handler reports back, Unregister undoes the pool
 * and follow steps. The pool controller is held by plain pointer and must outlive this player,
 * because Dispose, also run by the destructor, still uses it.
 */
#include "services/audio/SpatialMusicPlayer.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "services/audio/SpatialMusicProcessor.h"

namespace audio {

SpatialMusicPlayer::SpatialMusicPlayer(AudioPoolController& poolController,
                                       std::shared_ptr<engine::AudioMixerGroup> group, SoftParenting* softParentSystem,
                                       IAudioListenerResolver* resolver)
    : _poolController(&poolController),
      _audioMixerGroup(std::move(group)),
      _softParentSystem(softParentSystem),
      _audioListenerResolver(resolver) {}

SpatialMusicPlayer::~SpatialMusicPlayer() { Dispose(); }

std::shared_ptr<IReadOnlyAudioEventHandler> SpatialMusicPlayer::PlayAudio(
    const std::shared_ptr<const AAudioEventData>& audioEvent, engine::Transform& objectToFollow) {
    AudioPoolController::Source source = _poolController->Pool().Get();
    // The event's own mixer output wins; the player's group serves a null event or one without an
    // output.
    auto group = audioEvent && audioEvent->AudioMixerOutput() ? audioEvent->AudioMixerOutput() : _audioMixerGroup;
    auto handler = AudioEventHandler::Create(
        audioEvent, *source, std::move(group), [this](AudioEventHandler& h) { Unregister(h); }, &objectToFollow);
    // A handler in another state is neither followed nor tracked, though Play is still called on
    // it and the caller still receives it.
    if (handler->State() == AudioEventState::Ready) {
        if (_softParentSystem) {
            _softParentSystem->Register(source->GetTransform(), objectToFollow);
        }
        AddProcessor(*handler, *source);
        _spatialBackgroundMusicHandlers.push_back(handler);
    }
    handler->Play();
    return handler;
}

void SpatialMusicPlayer::AddProcessor(AudioEventHandler& handler, engine::AudioSource& source) {
    auto& processor = source.GetSceneObject().AddComponent<SpatialMusicProcessor>();
    engine::Ref<SpatialMusicProcessor> ref(&processor);
    // Refs to processors already destroyed are dropped here, so the list does not grow with each
    // piece played.
    std::erase_if(_processors, [](const engine::Ref<SpatialMusicProcessor>& made) { return !made; });
    _processors.push_back(ref);
    // The callback holds a Ref because the processor may be gone before the handler finishes.
    handler.SubscribeOnFinish([ref] {
        if (SpatialMusicProcessor* live = ref.Get()) {
            engine::Destroy(*live);
        }
    });
    processor.Init(source, _audioListenerResolver, [this](float volume) { _setOthersMusicVolume.Invoke(volume); });
}

void SpatialMusicPlayer::Unregister(AudioEventHandler& handler) {
    if (engine::AudioSource* source = handler.AudioSource()) {
        _poolController->Pool().Release(AudioPoolController::Source(source));
    }
    if (_softParentSystem && handler.AudioSourceTransform() != nullptr) {
        _softParentSystem->Unregister(*handler.AudioSourceTransform());
    }
    // This comes last: it may release the last shared owner of the handler, which the lines above
    // still read.
    std::erase_if(_spatialBackgroundMusicHandlers, [&handler](const auto& live) { return live.get() == &handler; });
}

void SpatialMusicPlayer::StopAllAudios() { _poolController->StopAll(_spatialBackgroundMusicHandlers); }

void SpatialMusicPlayer::Dispose() {
    StopAllAudios();
    for (const engine::Ref<SpatialMusicProcessor>& made : _processors) {
        if (SpatialMusicProcessor* processor = made.Get()) {
            processor->DropCallback();
        }
    }
    _processors.clear();
    _setOthersMusicVolume.Clear();
}

}  // namespace audio
