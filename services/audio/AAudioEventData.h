#pragma once
// AAudioEventData: an authored sound: which clip, with which settings, after which delay and
// into which mixer group. Configure puts the clip and settings on a pooled source.

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"

namespace audio {

class AAudioEventData : public engine::Asset {
public:
    float DelaySeconds() const { return _delaySeconds; }
    const std::shared_ptr<engine::AudioMixerGroup>& AudioMixerOutput() const { return _audioMixerOutput; }

    virtual void Configure(engine::AudioSource& source) const = 0;

    static void RegisterType();

protected:
    AAudioEventData() = default;

private:
    float _delaySeconds = 0.0f;
    std::shared_ptr<engine::AudioMixerGroup> _audioMixerOutput;
};

}  // namespace audio
