/*
 * Finds groups by path text and turns a parameter name into the volume of the group that exposes
 * it. Reads and writes share one lookup, so both reach the same group.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : groups) {
        if (group && group->Path().find(subPath) != std::string::npos) {
            found.push_back(group);
        }
    }
    return found;
}

AudioMixerGroup* AudioMixer::GroupOfParameter(const std::string& name) const {
    for (const auto& group : groups) {
        // Groups that expose nothing have an empty parameter name, so an empty name must match
        // none of them. With duplicates, the first group in the list wins.
        if (group && !name.empty() && group->volumeParameter == name) {
            return group.get();
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    AudioMixerGroup* group = GroupOfParameter(name);
    if (group == nullptr) {
        return false;
    }
    group->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float* value) const {
    const AudioMixerGroup* group = GroupOfParameter(name);
    if (group == nullptr) {
        return false;
    }
    // A null `value` only asks whether the parameter exists.
    if (value != nullptr) {
        *value = group->VolumeDb();
    }
    return true;
}

void AudioMixer::RegisterType() {
    TypeBuilder<AudioMixer>("AudioMixer").Field("groups", &AudioMixer::groups);
}

}  // namespace engine
