#pragma once

namespace audio {

// Registers the audio system's components and data assets with the engine's type registry.
void RegisterAudioTypes();

}  // namespace audio
