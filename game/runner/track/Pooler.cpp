/*
 * Keeps spare instances of a template on a stack of references. Get takes from the back and builds
 * a new instance only when no live one is left; Free switches an instance off and pushes it back,
 * so the last one freed is the first one reused. The pool does not track the instances it has
 * handed out.
 */
#include "game/runner/track/Pooler.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/Transform.h"

namespace game {

Pooler::Pooler(std::shared_ptr<const engine::Template> original, int initialSize) : m_Original(std::move(original)) {
    if (m_Original == nullptr) {
        throw std::invalid_argument("Pooler: no template to pool");
    }
    for (int i = 0; i < initialSize; ++i) {
        engine::SceneObject& instance = MakeInstance();
        instance.SetActive(false);
        m_FreeInstances.emplace_back(instance);
    }
}

Pooler::~Pooler() {
    // Only the spare instances are listed here, so those still in use outlive the pool. A
    // reference whose object has already died gives null and is skipped.
    for (const engine::Ref<engine::SceneObject>& instance : m_FreeInstances) {
        if (engine::SceneObject* object = instance.Get()) {
            engine::Destroy(*object);
        }
    }
}

engine::SceneObject& Pooler::Get(engine::Vector3 position, engine::Quaternion rotation) {
    engine::SceneObject* instance = nullptr;
    // An instance can die in the pool (its scene was unloaded); such a one is passed over.
    while (instance == nullptr && !m_FreeInstances.empty()) {
        instance = m_FreeInstances.back().Get();
        m_FreeInstances.pop_back();
    }
    if (instance == nullptr) {
        instance = &MakeInstance();
    }
    // Placed before it is activated, so it does not become active at the spot where it was last
    // used.
    instance->GetTransform().SetPosition(position);
    instance->GetTransform().SetRotation(rotation);
    instance->SetActive(true);
    return *instance;
}

void Pooler::Free(engine::SceneObject& instance) {
    // Detached first, so a spare instance no longer depends on the object it was attached to. Call
    // Free once for each Get: the list takes the instance without checking whether it is already
    // there.
    instance.GetTransform().SetParent(nullptr, true);
    instance.SetActive(false);
    m_FreeInstances.emplace_back(instance);
}

engine::SceneObject& Pooler::MakeInstance() const {
    return m_Original->Instantiate();
}

}  // namespace game
