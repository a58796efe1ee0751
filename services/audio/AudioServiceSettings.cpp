/*
 * Holds the process's one settings object and loads it when it is first asked for. Loaded and
 * SetLoaded share one slot: an object set beforehand is returned without a load, and setting null
 * makes the next request load again. The registration methods tie field names to members.
 */
#include "services/audio/AudioServiceSettings.h"

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"

namespace audio {
namespace {

std::shared_ptr<AudioServiceSettings>& Held() {
    static std::shared_ptr<AudioServiceSettings> settings;
    return settings;
}

}  // namespace

std::shared_ptr<AudioServiceSettings> AudioServiceSettings::Loaded() {
    if (!Held()) {
        // An asset of another type becomes null in the cast and is reported like a missing one. A
        // failure is not remembered, so the next call tries and logs again.
        Held() = std::dynamic_pointer_cast<AudioServiceSettings>(engine::Addressables::LoadAssetNow(kAddress));
        if (!Held()) {
            engine::Log::Error(std::string("Could not load the audio settings at ") + kAddress, "Audio Service");
        }
    }
    return Held();
}

void AudioServiceSettings::SetLoaded(std::shared_ptr<AudioServiceSettings> settings) { Held() = std::move(settings); }

void MixerGroupData::RegisterType() {
    engine::TypeBuilder<MixerGroupData>("MixerGroupData")
        .Field("AudioMixerGroup", &MixerGroupData::AudioMixerGroup)
        .Field("VolumeExposedKey", &MixerGroupData::VolumeExposedKey);
}

void AudioServiceSettings::RegisterType() {
    // The last name has no leading underscore, unlike its member; the strings, not the member
    // names, are what gets registered.
    engine::TypeBuilder<AudioServiceSettings>("AudioServiceSettings")
        .Field("_audioEffectsMixerData", &AudioServiceSettings::_audioEffectsMixerData)
        .Field("_backgroundMusicMixerData", &AudioServiceSettings::_backgroundMusicMixerData)
        .Field("_generalVolumeExposedKey", &AudioServiceSettings::_generalVolumeExposedKey)
        .Field("_initialObjectPoolSize", &AudioServiceSettings::_initialObjectPoolSize)
        .Field("_maxObjectPoolSize", &AudioServiceSettings::_maxObjectPoolSize)
        .Field("GeneralAudioMixer", &AudioServiceSettings::_generalAudioMixer);
}

}  // namespace audio
