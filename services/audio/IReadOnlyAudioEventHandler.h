/*
 * Gives callers a view of a sound with queries and a finish subscription, but no way to play or
 * stop it. BackgroundMusicPlayer returns its handlers as this type.
 */
#pragma once
// IReadOnlyAudioEventHandler: what a caller may read of a playing sound.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "services/audio/AAudioEventData.h"
#include "services/audio/AudioEventState.h"

namespace audio {

class IReadOnlyAudioEventHandler {
public:
    virtual ~IReadOnlyAudioEventHandler() = default;
    virtual const std::shared_ptr<const AAudioEventData>& AudioEventData() const = 0;
    virtual AudioEventState State() const = 0;
    virtual float EventDurationInSeconds() const = 0;
    virtual float ClipLengthInSeconds() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsLooping() const = 0;
    // The returned id is what UnsubscribeOnFinish takes, so keep it to unsubscribe later.
    virtual engine::EventId SubscribeOnFinish(std::function<void()> callback) = 0;
    virtual void UnsubscribeOnFinish(engine::EventId id) = 0;
};

}  // namespace audio
