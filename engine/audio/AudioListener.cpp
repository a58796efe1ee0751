/*
 * Enabled listeners enrol with the audio system and leave it when disabled, so the system lists
 * only enabled ones.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

void AudioListener::OnEnable() { AudioSystem::AddListener(*this); }

void AudioListener::OnDisable() { AudioSystem::RemoveListener(*this); }

void AudioListener::RegisterType() { TypeBuilder<AudioListener>("AudioListener"); }

}  // namespace engine
