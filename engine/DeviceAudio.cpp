/*
 * Reads the device's mute state from a setting, unmuted when unset.
 */
#include "engine/DeviceAudio.h"

#include "engine/Settings.h"

namespace engine {

bool DeviceAudio::IsMuted() {
    return Settings::GetBool("device.audio_muted", false);
}

}  // namespace engine
