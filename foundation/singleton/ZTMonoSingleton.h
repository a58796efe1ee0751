#pragma once
// ZTMonoSingleton<T>: base of components of which one live instance is wanted. The first
// instance to wake records itself (or keeps the record an earlier Instance() read made of
// it); any other instance that wakes destroys its own object. A root-level instance survives
// scene loads. Instance() finds but never creates.
//
// Subclasses that extend Awake call the base first and stop when IsDuplicate() is true:
// the duplicate is gone at the end of the frame and must not start anything.

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/types/TypeName.h"

namespace foundation {

template <class T>
class ZTMonoSingleton : public engine::Component {
public:
    // The recorded instance while it is live; otherwise the first active T in the loaded
    // scenes, which is then recorded (a miss is not remembered: the next read searches again).
    static T* Instance() {
        if (T* live = _instance.Get()) {
            return live;
        }
        T* found = engine::SceneManager::FindFirstObjectOfType<T>();
        _instance = found;
        return found;
    }

    // "[" + the simple type name of T + "] ", the prefix of the singleton's log lines.
    const std::string& Tag() {
        if (_tag.empty()) {
            _tag = "[" + engine::SimpleTypeName<T>() + "] ";
        }
        return _tag;
    }

    bool IsDuplicate() const { return _isDuplicate; }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* recorded = _instance.Get();
        if (recorded != nullptr && recorded != self) {
            _isDuplicate = true;
            engine::Destroy(GetSceneObject());
            return;
        }
        _instance = self;
        if (GetTransform().Parent() == nullptr) {
            engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
        }
    }

    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) {
            _instance.Reset();
        }
    }

    engine::Color _tagColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    static inline engine::Ref<T> _instance;
    std::string _tag;
    bool _isDuplicate = false;
};

}  // namespace foundation
