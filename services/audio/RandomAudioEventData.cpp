/*
 * Puts one clip from the list on the source and then applies the common settings through
 * ConfigureCommon. An empty list logs an error and leaves the source untouched.
 */
#include "services/audio/RandomAudioEventData.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/types/TypeRegistry.h"

namespace audio {

void RandomAudioEventData::Configure(engine::AudioSource& source) const {
    if (_multipleClips.empty()) {
        engine::Log::Error("The audio event " + Name() + " is missing the audios clips reference", "Audio Service");
        return;
    }
    // The index is used unchecked, so Range must exclude its upper end: three clips give 0, 1 or
    // 2.
    const int index = engine::Random::Range(0, static_cast<int>(_multipleClips.size()));
    source.SetClip(_multipleClips[static_cast<std::size_t>(index)]);
    ConfigureCommon(source);
}

void RandomAudioEventData::RegisterType() {
    engine::TypeBuilder<RandomAudioEventData>("RandomAudioEventData")
        .Inherits<ACommonAudioEventData>()
        .Field("_multipleClips", &RandomAudioEventData::_multipleClips);
}

}  // namespace audio
