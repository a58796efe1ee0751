/*
 * Keeps audio sources in a pool, each on its own scene object under one lasting parent. The
 * callbacks given to the pool switch an object on when it is taken and off when it is returned,
 * and they skip references whose source is gone. Clearing the pool comes before destroying the
 * parent.
 */
#include "services/audio/AudioPoolController.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "services/audio/AudioEventHandler.h"

namespace audio {

AudioPoolController::AudioPoolController(int initialSize, int maxSize, bool warmUpElements) {
    engine::SceneObject& parent = engine::SceneObject::Create("[AudioSystem] AudioSourcePool");
    engine::SceneManager::DontDestroyOnLoad(parent);
    _poolParent = engine::Ref<engine::Transform>(&parent.GetTransform());
    _pool = std::make_unique<ObjectPool<Source>>(
        [this] { return CreateSource(); },
        [](Source& source) {
            if (source) {
                source->GetSceneObject().SetActive(true);
            }
        },
        [](Source& source) {
            if (source) {
                source->SetClip(nullptr);
                source->GetSceneObject().SetActive(false);
            }
        },
        [](Source& source) {
            if (source) {
                engine::Destroy(source->GetSceneObject());
            }
        },
        true, initialSize, warmUpElements ? initialSize : 0, maxSize);
}

AudioPoolController::~AudioPoolController() { Dispose(); }

AudioPoolController::Source AudioPoolController::CreateSource() {
    engine::SceneObject& object = engine::SceneObject::Create("AudioSource", _poolParent.Get());
    // Switched off before it gets its component, so a new source starts as inactive as a returned
    // one.
    object.SetActive(false);
    return Source(&object.AddComponent<engine::AudioSource>());
}

void AudioPoolController::StopAll(std::vector<std::shared_ptr<AudioEventHandler>>& handlers) {
    // Stopping can run a player's end callback, which may change the caller's list, so the loop
    // walks a list that only this call can reach.
    std::vector<std::shared_ptr<AudioEventHandler>> stopping = std::move(handlers);
    handlers.clear();
    for (const auto& handler : stopping) {
        handler->Stop();
        if (engine::AudioSource* source = handler->AudioSource()) {
            _pool->Release(Source(source));
        }
        handler->Dispose();
    }
}

void AudioPoolController::Dispose() {
    if (_pool) {
        _pool->Clear();
    }
    if (engine::Transform* parent = _poolParent.Get()) {
        engine::Destroy(parent->GetSceneObject());
    }
    // With the reference emptied, the destructor's Dispose finds no parent left to destroy.
    _poolParent = {};
}

}  // namespace audio
