/*
 * Copies each parent's position to its registered child once per LateUpdate. The map is keyed by
 * the child's address, so a child has at most one parent and registering it again replaces the
 * pair. Pairs with a dead end are dropped after the pass.
 */
#include "services/audio/SoftParenting.h"

namespace audio {

void SoftParenting::Register(engine::Transform& child, engine::Transform& parent) {
    _parentingMap[&child] = Pair{engine::Ref<engine::Transform>(&child), engine::Ref<engine::Transform>(&parent)};
}

void SoftParenting::Unregister(engine::Transform& child) { _parentingMap.erase(&child); }

void SoftParenting::ClearAll() {
    _parentingMap.clear();
    _markedForCleanup.clear();
}

void SoftParenting::LateUpdate() {
    if (_parentingMap.empty()) {
        return;
    }
    for (auto& [key, pair] : _parentingMap) {
        engine::Transform* child = pair.child.Get();
        engine::Transform* parent = pair.parent.Get();
        if (child == nullptr || parent == nullptr) {
            _markedForCleanup.push_back(key);
            continue;
        }
        child->SetPosition(parent->Position());
    }
    // Erasing inside the loop above would invalidate the iterator that the loop stands on.
    for (const engine::Transform* key : _markedForCleanup) {
        _parentingMap.erase(key);
    }
    _markedForCleanup.clear();
}

}  // namespace audio
