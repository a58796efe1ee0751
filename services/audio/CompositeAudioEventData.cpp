/*
 * Configures a source by handing it to one randomly chosen entry, which may itself be a composite
 * and choose again. An empty list or a null entry leaves the source as it was.
 */
#include "services/audio/CompositeAudioEventData.h"

#include "engine/core/Random.h"
#include "engine/types/TypeRegistry.h"

namespace audio {

void CompositeAudioEventData::Configure(engine::AudioSource& source) const {
    if (_entries.empty()) {
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(_entries.size()));
    if (const auto& entry = _entries[static_cast<std::size_t>(index)]) {
        entry->Configure(source);
    }
}

void CompositeAudioEventData::RegisterType() {
    engine::TypeBuilder<CompositeAudioEventData>("CompositeAudioEventData")
        .Inherits<AAudioEventData>()
        .Field("_entries", &CompositeAudioEventData::_entries);
}

}  // namespace audio
