/*
 * Carries one play of an audio event from set-up to end. Create configures the source and leaves
 * the handler Ready, and Play starts the sound and, unless it loops, schedules a wait for its end.
 * The end of that wait, or the followed object being disabled or destroyed, leads to Stop and then
 * Finish, which tells the owner and disposes. A disposed handler can be passed back to Create for
 * another play.
 */
#include "services/audio/AudioEventHandler.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "services/audio/AudioFinishClock.h"

namespace audio {
namespace {

const char* StateName(AudioEventState state) {
    switch (state) {
        case AudioEventState::Ready:
            return "Ready";
        case AudioEventState::Playing:
            return "Playing";
        case AudioEventState::Finished:
            return "Finished";
        case AudioEventState::Failed:
            return "Failed";
    }
    return "";
}

}  // namespace

AudioEventHandler::AudioEventHandler() = default;

AudioEventHandler::~AudioEventHandler() { Dispose(); }

std::shared_ptr<AudioEventHandler> AudioEventHandler::Create(std::shared_ptr<const AAudioEventData> eventData,
                                                             engine::AudioSource& audioSource,
                                                             std::shared_ptr<engine::AudioMixerGroup> mixerGroup,
                                                             EndCallback onAudioEndReached,
                                                             engine::Transform* objectToFollow,
                                                             std::shared_ptr<AudioEventHandler> unused) {
    // Handlers have to be owned by a shared_ptr, since Follow, StartFinishWait and Finish all take
    // pointers to themselves from it.
    std::shared_ptr<AudioEventHandler> handler = unused ? std::move(unused) : std::make_shared<AudioEventHandler>();
    handler->_eventData = std::move(eventData);
    handler->_onAudioEndReached = std::move(onAudioEndReached);
    // The event and the callback must be in place first: Construct reads the event and, when there
    // is no clip, already runs the callback.
    handler->Construct(audioSource, std::move(mixerGroup), objectToFollow);
    return handler;
}

void AudioEventHandler::Construct(engine::AudioSource& source, std::shared_ptr<engine::AudioMixerGroup> mixerGroup,
                                  engine::Transform* objectToFollow) {
    // A reused handler still carries the values of its last play, so they are reset before
    // anything can fail.
    _finishWaitId = 0;
    _objectToFollow = {};
    _clipName.clear();
    _originalVolume = 0.0f;
    _eventDurationInSeconds = 0.0f;
    _clipLengthInSeconds = 0.0f;
    _audioSource = engine::Ref<engine::AudioSource>(&source);
    _audioSourceTransform = engine::Ref<engine::Transform>(&source.GetTransform());
    source.SetOutputAudioMixerGroup(std::move(mixerGroup));
    if (_eventData) {
        _eventData->Configure(source);
    }
    // Failed is a passing state: Finish ends in Dispose, which sets Finished, so that is what the
    // caller of Create sees.
    if (!source.Clip()) {
        _state = AudioEventState::Failed;
        _onFinish.Invoke();
        Finish();
        return;
    }
    _clipName = source.Clip()->Name();
    if (objectToFollow != nullptr) {
        Follow(*objectToFollow);
    }
    // Read after Configure, so this is the volume the event asked for.
    _originalVolume = source.Volume();
    _clipLengthInSeconds = source.Clip()->Length();
    _state = AudioEventState::Ready;
    _eventDurationInSeconds = _clipLengthInSeconds + _eventData->DelaySeconds();
}

void AudioEventHandler::Follow(engine::Transform& objectToFollow) {
    _objectToFollow = engine::Ref<engine::Transform>(&objectToFollow);
    auto& listener = objectToFollow.GetSceneObject().AddComponent<ComponentLifecycleListener>();
    _eventListener = engine::Ref<ComponentLifecycleListener>(&listener);
    // A weak pointer, because a shared one held by the listener would keep the handler alive and
    // raise the use count that AudioEffectsPlayer checks before reuse.
    std::weak_ptr<AudioEventHandler> weak = weak_from_this();
    auto end = [weak] {
        if (auto self = weak.lock()) {
            // Stop does nothing before Play, but Finish still hands the source back.
            self->Stop();
            self->Finish();
        }
    };
    listener.OnBehaviourDisable().Add(end);
    listener.OnBehaviourDestroy().Add(end);
}

bool AudioEventHandler::IsLooping() const {
    const engine::AudioSource* source = _audioSource.Get();
    return source != nullptr && source->Loop();
}

void AudioEventHandler::Play() {
    engine::AudioSource* source = _audioSource.Get();
    if (_state != AudioEventState::Ready || source == nullptr || !source->Clip()) {
        return;
    }
    source->PlayDelayed(_eventData->DelaySeconds());
    _state = AudioEventState::Playing;
    // A looping sound gets no wait and goes on until it is stopped or its followed object goes.
    if (!source->Loop()) {
        StartFinishWait();
    }
}

// The wait counts whole seconds of clip and then the delay on top, so a delayed sound is
// heard to its end rather than cut when the delay reaches the rounded-up clip length.
void AudioEventHandler::StartFinishWait() {
    // A clip of 2.3 s with a delay of 0.25 s gives 3000 + 250 ms, a wait of 3.25 s.
    const int clipMilliseconds = static_cast<int>(std::ceil(_clipLengthInSeconds)) * 1000;
    const int delayMilliseconds = static_cast<int>(std::lround(_eventData->DelaySeconds() * 1000.0f));
    _finishWaitId = AudioFinishClock::Schedule((clipMilliseconds + delayMilliseconds) / 1000.0, weak_from_this());
}

void AudioEventHandler::OnFinishWaitOver(std::uint64_t id) {
    // An id that does not match belongs to a wait that was cancelled or to an earlier play of this
    // handler, and must not cut the current one.
    if (id == 0 || id != _finishWaitId) {
        return;
    }
    _finishWaitId = 0;
    Stop();
    Finish();
}

void AudioEventHandler::Stop() {
    if (_state != AudioEventState::Playing) {
        return;
    }
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->Stop();
    }
    // Set before the listeners run, so a listener that calls Stop again returns at once and
    // _onFinish fires once per play.
    _state = AudioEventState::Finished;
    _onFinish.Invoke();
}

void AudioEventHandler::Finish() {
    // The callback may drop the owner's last reference, as AudioEffectsPlayer does when its idle
    // list is full. This one keeps the handler alive until Dispose has run.
    auto self = shared_from_this();
    if (_onAudioEndReached) {
        // Runs from a copy, so the callable survives even if the member is replaced meanwhile.
        EndCallback callback = _onAudioEndReached;
        callback(*this);
    }
    Dispose();
}

void AudioEventHandler::SetVolume(float volume) {
    engine::AudioSource* source = _audioSource.Get();
    if (_state == AudioEventState::Playing && source != nullptr) {
        source->SetVolume(volume);
    }
}

void AudioEventHandler::Dispose() {
    _state = AudioEventState::Finished;
    AudioFinishClock::Cancel(_finishWaitId);
    _finishWaitId = 0;
    // Listeners of this play must not hear about the next one when the handler is reused.
    _onFinish.Clear();
    // The followed object can outlive the sound. A listener left on it would later end whatever
    // play this handler had been reused for.
    if (ComponentLifecycleListener* listener = _eventListener.Get()) {
        listener->Dispose();
        engine::Destroy(*listener);
    }
    _eventListener = {};
}

std::string AudioEventHandler::ToString() const {
    const std::string asset = _eventData ? _eventData->Name() : "";
    return "Audio Event = \"" + asset + "\"\nSelected Clip = \"" + _clipName + "\"\nEvent Duration = " +
           std::to_string(_eventDurationInSeconds) + "\n\nState = " + StateName(_state);
}

}  // namespace audio
