/*
 * Builds three volume handlers on the same general mixer, differing only in the exposed key each
 * is given. Dispose destroys them, after which the accessors return their fallback values and the
 * setters do nothing.
 */
#include "services/audio/VolumeConfiguration.h"

namespace audio {

VolumeConfiguration::VolumeConfiguration(const AudioServiceSettings& settings)
    : _generalMixerHandler(
          std::make_unique<MixerVolumeHandler>(settings.GeneralAudioMixer(), settings.GeneralVolumeExposedKey())),
      _audioEffectsMixerHandler(std::make_unique<MixerVolumeHandler>(
          settings.GeneralAudioMixer(), settings.AudioEffectsMixerData().VolumeExposedKey)),
      _backgroundMusicMixerHandler(std::make_unique<MixerVolumeHandler>(
          settings.GeneralAudioMixer(), settings.BackgroundMusicMixerData().VolumeExposedKey)) {}

void VolumeConfiguration::Dispose() {
    _generalMixerHandler.reset();
    _audioEffectsMixerHandler.reset();
    _backgroundMusicMixerHandler.reset();
}

}  // namespace audio
