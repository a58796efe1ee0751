#pragma once
// AudioServiceSettings: the audio system's groups, volume keys and pool sizes; loaded once per
// process and kept.

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioMixer.h"
#include "services/audio/MixerGroupData.h"

namespace audio {

class AudioServiceSettings : public engine::Asset {
public:
    static constexpr const char* CONFIG_NAME = "com.grendova.audio_system.settings";
    static constexpr const char* kAddress = "OQCore/AudioServiceSettings";

    const MixerGroupData& AudioEffectsMixerData() const { return _audioEffectsMixerData; }
    const MixerGroupData& BackgroundMusicMixerData() const { return _backgroundMusicMixerData; }
    const std::string& GeneralVolumeExposedKey() const { return _generalVolumeExposedKey; }
    int InitialObjectPoolSize() const { return _initialObjectPoolSize; }
    int MaxObjectPoolSize() const { return _maxObjectPoolSize; }
    const std::shared_ptr<engine::AudioMixer>& GeneralAudioMixer() const { return _generalAudioMixer; }

    // The settings of this process: loaded by their address on first use, blocking, then kept.
    // Null (logged) when they cannot be loaded.
    static std::shared_ptr<AudioServiceSettings> Loaded();
    static void SetLoaded(std::shared_ptr<AudioServiceSettings> settings);

    static void RegisterType();

private:
    MixerGroupData _audioEffectsMixerData;
    MixerGroupData _backgroundMusicMixerData;
    std::string _generalVolumeExposedKey;
    int _initialObjectPoolSize = 40;
    int _maxObjectPoolSize = 60;
    std::shared_ptr<engine::AudioMixer> _generalAudioMixer;
};

}  // namespace audio
