#pragma once
// Loads an audio clip onto an audio source.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "foundation/addressables/loaders/AAddressableLoader.h"

namespace foundation {

class AddressableAudioLoader final : public AAddressableLoader<engine::AudioClip> {
public:
    engine::AudioSource* Source() const { return _source.Get(); }
    void SetSource(engine::AudioSource* source) { _source = source; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void SetValue(std::shared_ptr<engine::AudioClip> value) override;

private:
    engine::Ref<engine::AudioSource> _source;
};

}  // namespace foundation
