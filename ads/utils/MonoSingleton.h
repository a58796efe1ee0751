#pragma once
// MonoSingleton<T>: the ad framework's component singleton. Unlike the foundation's scene
// singleton it creates its object when none exists and never destroys a second instance:
// the newest created one is the instance. Main thread only.

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace ads {

// "ads::AdsMainThreadDispatcher" for the dispatcher: the namespace-qualified name.
std::string FullTypeName(const std::type_info& type);

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T& Instance() {
        if (T* live = _instance.Get()) {
            return *live;
        }
        T* found = engine::SceneManager::FindFirstObjectOfType<T>();
        if (found == nullptr) {
            engine::SceneObject& object = engine::SceneObject::Create("MonoSingleton - " + FullTypeName(typeid(T)));
            found = &object.AddComponent<T>();
        }
        _instance = found;
        return *found;
    }

    const std::string& Tag() {
        if (_tag.empty()) {
            _tag = "[" + FullTypeName(typeid(T)) + "] ";
        }
        return _tag;
    }

protected:
    // Runs when the component is created (its Awake).
    virtual void OnMonoSingletonCreated() {}
    virtual void OnMonoSingletonDestroyed() {}

    void Awake() override {
        _instance = static_cast<T*>(this);
        if (GetTransform().Parent() == nullptr) {
            engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
        }
        OnMonoSingletonCreated();
    }

    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) {
            _instance.Reset();
        }
        OnMonoSingletonDestroyed();
    }

    engine::Color _tagColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    static inline engine::Ref<T> _instance;
    std::string _tag;
};

}  // namespace ads
