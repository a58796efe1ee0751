#pragma once
// AudioMixerGroup: one bus of an audio mixer. Every source routed to it is scaled by its volume
// and by the volumes of the groups above it. A group's volume is the mixer's exposed parameter
// named by `volumeParameter`, in decibels (0 dB: unchanged).

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class AudioMixerGroup : public Asset {
public:
    AudioMixerGroup() = default;

    std::string name;
    std::shared_ptr<AudioMixerGroup> parent;
    std::string volumeParameter;

    // "Master/Music": the names from the top group down.
    std::string Path() const;
    float VolumeDb() const { return _volumeDb; }
    void SetVolumeDb(float decibels) { _volumeDb = decibels; }
    // The linear factor of this group and its parents together.
    float Gain() const;

    static void RegisterType();

protected:
    void OnLoaded() override;

private:
    float _volumeDb = 0.0f;
};

}  // namespace engine
