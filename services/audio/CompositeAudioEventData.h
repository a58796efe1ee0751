#pragma once
// CompositeAudioEventData: one of several events, picked uniformly; its own delay and group are
// the ones used, the chosen entry's are not.

#include <memory>
#include <vector>

#include "services/audio/AAudioEventData.h"

namespace audio {

class CompositeAudioEventData : public AAudioEventData {
public:
    std::vector<std::shared_ptr<AAudioEventData>> _entries;

    void Configure(engine::AudioSource& source) const override;

    static void RegisterType();
};

}  // namespace audio
