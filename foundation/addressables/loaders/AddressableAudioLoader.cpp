/*
 * Hands the loaded clip to the audio source, if that still exists. A failed load passes null,
 * which takes the old clip off the source.
 */
#include "foundation/addressables/loaders/AddressableAudioLoader.h"

#include "engine/types/TypeRegistry.h"

namespace foundation {

void AddressableAudioLoader::SetValue(std::shared_ptr<engine::AudioClip> value) {
    if (engine::AudioSource* source = _source.Get()) {
        source->SetClip(std::move(value));
    }
}

void AddressableAudioLoader::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<AddressableAudioLoader>("AddressableAudioLoader").Field("_source", &AddressableAudioLoader::_source);
}

}  // namespace foundation
