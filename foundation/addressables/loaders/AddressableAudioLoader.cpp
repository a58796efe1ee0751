#include "foundation/addressables/loaders/AddressableAudioLoader.h"

namespace foundation {

void AddressableAudioLoader::SetValue(std::shared_ptr<engine::AudioClip> value) {
    if (engine::AudioSource* source = _source.Get()) {
        source->SetClip(std::move(value));
    }
}

}  // namespace foundation
