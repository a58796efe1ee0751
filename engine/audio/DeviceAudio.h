#pragma once
// The device's own audio output, as a phone reports it (the silent switch, a muted media
// volume). The desktop has no such report, so it is the setting "device.audio_muted".

namespace engine {

class DeviceAudio {
public:
    static bool IsMuted();
};

}  // namespace engine
