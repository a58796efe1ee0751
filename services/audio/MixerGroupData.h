#pragma once
// MixerGroupData: a mixer group and the name of its exposed volume, in decibels.

#include <memory>
#include <string>

#include "engine/audio/AudioMixerGroup.h"

namespace audio {

struct MixerGroupData {
    std::shared_ptr<engine::AudioMixerGroup> AudioMixerGroup;
    std::string VolumeExposedKey;

    static void RegisterType();
};

}  // namespace audio
