#pragma once
// AudioMixer: a tree of groups with exposed parameters. The exposed parameters are the groups'
// volumes in decibels, read and written by name; a group is found by its path.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer : public Asset {
public:
    AudioMixer() = default;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups;

    // The groups whose path contains `subPath`, in the mixer's order; an empty text matches all.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    // False when no group exposes the parameter.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float* value) const;

    static void RegisterType();

private:
    AudioMixerGroup* GroupOfParameter(const std::string& name) const;
};

}  // namespace engine
