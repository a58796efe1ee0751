/*
 * Fills the engine's type registry with the audio value types, settings and event assets by
 * calling their RegisterType functions in turn. The test fixture calls it for every test, so
 * repeated calls have to be harmless.
 */
#include "services/audio/AudioTypes.h"

#include "services/audio/AAudioEventData.h"
#include "services/audio/ACommonAudioEventData.h"
#include "services/audio/AudioServiceSettings.h"
#include "services/audio/CompositeAudioEventData.h"
#include "services/audio/MixerGroupData.h"
#include "services/audio/RandomAudioEventData.h"
#include "services/audio/RangedFloat.h"
#include "services/audio/SimpleAudioEventData.h"

namespace audio {

void RegisterAudioTypes() {
    RangedFloat::RegisterType();
    MixerGroupData::RegisterType();
    AudioServiceSettings::RegisterType();
    AAudioEventData::RegisterType();
    ACommonAudioEventData::RegisterType();
    // The concrete events come after the bases they name in Inherits.
    SimpleAudioEventData::RegisterType();
    RandomAudioEventData::RegisterType();
    CompositeAudioEventData::RegisterType();
}

}  // namespace audio
