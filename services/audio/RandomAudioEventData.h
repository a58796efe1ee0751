#pragma once
// RandomAudioEventData: one of several clips, picked uniformly from the shared generator.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "services/audio/ACommonAudioEventData.h"

namespace audio {

class RandomAudioEventData : public ACommonAudioEventData {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> _multipleClips;

    void Configure(engine::AudioSource& source) const override;

    static void RegisterType();
};

}  // namespace audio
