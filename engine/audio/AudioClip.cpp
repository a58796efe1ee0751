/*
 * Lets JSON assets of type "AudioClip" load, filling both members by field name.
 */
#include "engine/audio/AudioClip.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void AudioClip::RegisterType() {
    TypeBuilder<AudioClip>("AudioClip").Field("source", &AudioClip::source).Field("length", &AudioClip::length);
}

}  // namespace engine
