/*
 * Builds a group's path and gain by walking up its parents, so the parent chain must not form a
 * loop.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

#include "engine/types/TypeRegistry.h"

namespace engine {

std::string AudioMixerGroup::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

float AudioMixerGroup::Gain() const {
    // Decibels to amplitude: -20 dB gives 0.1, and under a parent at -20 dB the product is 0.01.
    const float own = std::pow(10.0f, _volumeDb / 20.0f);
    return parent ? own * parent->Gain() : own;
}

void AudioMixerGroup::OnLoaded() { SetName(name); }

void AudioMixerGroup::RegisterType() {
    TypeBuilder<AudioMixerGroup>("AudioMixerGroup")
        .Field("name", &AudioMixerGroup::name)
        .Field("parent", &AudioMixerGroup::parent)
        .Field("volumeParameter", &AudioMixerGroup::volumeParameter);
}

}  // namespace engine
