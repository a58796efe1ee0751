/*
 * Registers the delay and the mixer group with the type registry, so both private members are
 * reachable by field name.
 */
#include "services/audio/AAudioEventData.h"

#include "engine/types/TypeRegistry.h"

namespace audio {

void AAudioEventData::RegisterType() {
    engine::TypeBuilder<AAudioEventData>("AAudioEventData")
        .Field("_delaySeconds", &AAudioEventData::_delaySeconds)
        .Field("_audioMixerOutput", &AAudioEventData::_audioMixerOutput);
}

}  // namespace audio
