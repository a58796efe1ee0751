#pragma once
// AudioEffectsPlayer: one-shot or looping effects on pooled sources, optionally following an
// object; a finished effect hands its source back by itself. Finished handlers that no caller
// holds any more are set up again for later effects, so a steady stream of one-shots (the
// coins of a run) allocates nothing.

#include <memory>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/scene/Ref.h"
#include "services/audio/AudioEventHandler.h"
#include "services/audio/AudioPoolController.h"
#include "services/audio/SoftParenting.h"

namespace audio {

class AudioEffectsPlayer {
public:
    AudioEffectsPlayer(AudioPoolController& poolController, SoftParenting* softParentSystem,
                       std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup);
    ~AudioEffectsPlayer();
    AudioEffectsPlayer(const AudioEffectsPlayer&) = delete;
    AudioEffectsPlayer& operator=(const AudioEffectsPlayer&) = delete;

    std::shared_ptr<IReadOnlyAudioEventHandler> PlayAudio(const std::shared_ptr<const AAudioEventData>& audioEvent,
                                                          engine::Transform* objectToFollow);
    void StopAudio(const IReadOnlyAudioEventHandler* handle);
    void SetAudioVolume(const IReadOnlyAudioEventHandler* handle, float volume);
    void StopAllAudios();
    void Dispose();
    std::size_t LiveCount() const { return _eventHandlers.size(); }

private:
    void Unregister(AudioEventHandler& handler);
    std::shared_ptr<AudioEventHandler> LivePlaying(const IReadOnlyAudioEventHandler* handle) const;
    // A finished handler only this player holds, taken out of the idle list; null when none.
    std::shared_ptr<AudioEventHandler> TakeUnused();

    // More idle handlers than effects ever sound at once are not kept.
    static constexpr std::size_t kMaxIdleHandlers = 32;
    static constexpr std::size_t kHandlersMadeAhead = 8;

    std::vector<std::shared_ptr<AudioEventHandler>> _eventHandlers;
    std::vector<std::shared_ptr<AudioEventHandler>> _idleHandlers;
    AudioPoolController* _poolController = nullptr;
    engine::Ref<SoftParenting> _softParentSystem;
    std::shared_ptr<engine::AudioMixerGroup> _audioMixerGroup;
};

}  // namespace audio
