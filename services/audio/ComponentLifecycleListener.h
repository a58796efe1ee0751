#pragma once
// ComponentLifecycleListener: tells its subscribers when its object is enabled, disabled or
// destroyed, so a sound that follows the object can end with it.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace audio {

class ComponentLifecycleListener : public engine::Component {
public:
    engine::Event<>& OnBehaviourEnable() { return _onEnable; }
    engine::Event<>& OnBehaviourDisable() { return _onDisable; }
    engine::Event<>& OnBehaviourDestroy() { return _onDestroy; }
    void Dispose();

protected:
    void OnEnable() override { _onEnable.Invoke(); }
    void OnDisable() override { _onDisable.Invoke(); }
    void OnDestroy() override { _onDestroy.Invoke(); }

private:
    engine::Event<> _onEnable;
    engine::Event<> _onDisable;
    engine::Event<> _onDestroy;
};

}  // namespace audio
