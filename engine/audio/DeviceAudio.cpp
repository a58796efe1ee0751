/*
 * Reads the mute flag from the settings, with false as default.
 */
#include "engine/audio/DeviceAudio.h"

#include "engine/core/Settings.h"

namespace engine {

bool DeviceAudio::IsMuted() {
    return Settings::GetBool("device.audio_muted", false);
}

}  // namespace engine
