#pragma once
// The scene of a full-screen screen, loaded additively by its key and held in a handle of the
// screen's class until it closes: opening an open screen does nothing, closing a closed one
// does nothing.

#include <string>
#include <utility>

#include "engine/assets/AddressableHandle.h"
#include "engine/assets/Addressables.h"

namespace game {

inline void OpenScreenScene(engine::AddressableHandle& scene, const std::string& address) {
    if (scene.IsValid()) {
        return;
    }
    scene = engine::Addressables::LoadSceneAsync(address, engine::LoadSceneMode::Additive, true, 100);
}

inline void CloseScreenScene(engine::AddressableHandle& scene) {
    if (scene.IsValid()) {
        engine::Addressables::Release(std::exchange(scene, {}));
    }
}

}  // namespace game
