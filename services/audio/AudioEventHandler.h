#pragma once
// AudioEventHandler: one play of an audio event on a pooled source. It plays after the event's
// delay, may end with the object it follows, finishes by itself once the clip can have been
// heard and then hands the source back through the player's end callback. A player may set up
// a finished handler again for its next sound, but only one that nobody else holds any more.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include <cstdint>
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
    // end callback already called. Made shared, as the finish wait watches it. `unused`, when
    // given, is a finished handler that only the caller holds: it is set up again instead of a
    // new one being made.
    static std::shared_ptr<AudioEventHandler> Create(std::shared_ptr<const AAudioEventData> eventData,
                                                     engine::AudioSource& audioSource,
                                                     std::shared_ptr<engine::AudioMixerGroup> mixerGroup,
                                                     EndCallback onAudioEndReached, engine::Transform* objectToFollow,
                                                     std::shared_ptr<AudioEventHandler> unused = nullptr);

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

    // The finish clock's call once the wait `id` is over; a wait of an earlier play is ignored.
    void OnFinishWaitOver(std::uint64_t id);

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
    std::uint64_t _finishWaitId = 0;  // the pending finish wait, 0 for none
    engine::Event<> _onFinish;
    std::string _clipName;
    float _originalVolume = 0.0f;
    float _eventDurationInSeconds = 0.0f;
    float _clipLengthInSeconds = 0.0f;
    AudioEventState _state = AudioEventState::Finished;
};

}  // namespace audio
