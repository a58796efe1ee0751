#pragma once
// The ad test scenes' host listeners: each lifecycle callback of its format becomes a line
// on the scene's output stack; the interstitial one also shows and hides the loading object.
// The framework holds the listener each actor makes when it wakes, which writes through the
// actor's references and so outlives the scene harmlessly.

#include <memory>

#include "ads/contracts/IOQInterstitialAdLifecycleListener.h"
#include "ads/contracts/IOQRewardedAdLifecycleListener.h"
#include "ads/game/examples/OutputStack.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class ExampleRewardedAdUIResponseActor : public engine::Component {
public:
    std::shared_ptr<ads::IOQRewardedAdLifecycleListener> Listener() const { return _listener; }

    engine::Ref<OutputStack> _outputStack;

    static void RegisterType();

protected:
    void Awake() override;

private:
    std::shared_ptr<ads::IOQRewardedAdLifecycleListener> _listener;
};

class ExampleInterstitialAdUIResponseActor : public engine::Component {
public:
    std::shared_ptr<ads::IOQInterstitialAdLifecycleListener> Listener() const { return _listener; }

    engine::Ref<OutputStack> _outputStack;
    engine::Ref<engine::SceneObject> _loadingObject;

    static void RegisterType();

protected:
    void Awake() override;

private:
    std::shared_ptr<ads::IOQInterstitialAdLifecycleListener> _listener;
};

// The listener of an actor that may be gone.
template <class Actor>
auto ListenerOf(const engine::Ref<Actor>& actor) -> decltype(actor.Get()->Listener()) {
    Actor* live = actor.Get();
    return live != nullptr ? live->Listener() : nullptr;
}

}  // namespace game
