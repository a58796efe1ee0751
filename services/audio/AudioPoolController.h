#pragma once
// AudioPoolController: the audio sources every sound plays on, made up front under one object
// that survives scene loads, so playing a sound creates no scene object in the common case.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "services/audio/ObjectPool.h"

namespace audio {

class AudioEventHandler;

class AudioPoolController {
public:
    using Source = engine::Ref<engine::AudioSource>;

    AudioPoolController(int initialSize, int maxSize, bool warmUpElements);
    ~AudioPoolController();
    AudioPoolController(const AudioPoolController&) = delete;
    AudioPoolController& operator=(const AudioPoolController&) = delete;

    ObjectPool<Source>& Pool() { return *_pool; }
    const engine::Ref<engine::Transform>& PoolParent() const { return _poolParent; }
    void Dispose();
    // Stops every handler, returns its source and disposes it; the list is left empty. The
    // players' stop-all.
    void StopAll(std::vector<std::shared_ptr<AudioEventHandler>>& handlers);

private:
    Source CreateSource();

    std::unique_ptr<ObjectPool<Source>> _pool;
    engine::Ref<engine::Transform> _poolParent;
};

}  // namespace audio
