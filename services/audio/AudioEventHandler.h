#pragma once
// AudioEventHandler: one play of an audio event on a pooled source. It plays after the event's
// delay, may end with the object it follows, finishes by itself once the clip can have been
// heard and then hands the source back through the player's end callback. Never reused.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Cancellation.h"
#include "services/audio/ComponentLifecycleListener.h"
#include "services/audio/IReadOnlyAudioEventHandler.h"

namespace audio {

class AudioEventHandler : public IReadOnlyAudioEventHandler, public std::enable_shared_from_this<AudioEventHandler> {
public:
    using EndCallback = std::function<void(AudioEventHandler&)>;

    AudioEventHandler();
    ~AudioEventHandler() override;
    AudioEventHandler(const AudioEventHandler&) = delete;
    AudioEventHandler& operator=(const AudioEventHandler&) = delete;

    // Configures the source; a handler whose event leaves no clip is Finished on return, its
    // end callback already called. Made shared, as the finish wait watches it.
    static std::shared_ptr<AudioEventHandler> Create(std::shared_ptr<const AAudioEventData> eventData,
                                                     engine::AudioSource& audioSource,
                                                     std::shared_ptr<engine::AudioMixerGroup> mixerGroup,
                                                     EndCallback onAudioEndReached, engine::Transform* objectToFollow);

    void Play();
    void Stop();
    void SetVolume(float volume);
    void Dispose();
    std::string ToString() const;

    engine::Transform* ObjectToFollow() const { return _objectToFollow.Get(); }
    engine::Transform* AudioSourceTransform() const { return _audioSourceTransform.Get(); }
    engine::AudioSource* AudioSource() const { return _audioSource.Get(); }
    float OriginalVolume() const { return _originalVolume; }
    bool IsFollowing() const { return bool(_objectToFollow); }

    const std::shared_ptr<const AAudioEventData>& AudioEventData() const override { return _eventData; }
    AudioEventState State() const override { return _state; }
    float EventDurationInSeconds() const override { return _eventDurationInSeconds; }
    float ClipLengthInSeconds() const override { return _clipLengthInSeconds; }
    bool IsPlaying() const override { return _state == AudioEventState::Playing; }
    bool IsLooping() const override;
    engine::EventId SubscribeOnFinish(std::function<void()> callback) override { return _onFinish.Add(std::move(callback)); }
    void UnsubscribeOnFinish(engine::EventId id) override { _onFinish.Remove(id); }

private:
    void Construct(engine::AudioSource& source, std::shared_ptr<engine::AudioMixerGroup> mixerGroup,
                   engine::Transform* objectToFollow);
    void Follow(engine::Transform& objectToFollow);
    void Finish();
    void StartFinishWait();

    std::shared_ptr<const AAudioEventData> _eventData;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Transform> _audioSourceTransform;
    engine::Ref<engine::Transform> _objectToFollow;
    engine::Ref<ComponentLifecycleListener> _eventListener;
    EndCallback _onAudioEndReached;
    std::unique_ptr<engine::CancellationTokenSource> _taskCanceller;
    engine::Event<> _onFinish;
    std::string _clipName;
    float _originalVolume = 0.0f;
    float _eventDurationInSeconds = 0.0f;
    float _clipLengthInSeconds = 0.0f;
    AudioEventState _state = AudioEventState::Finished;
};

}  // namespace audio
