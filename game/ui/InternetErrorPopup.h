#pragma once
// InternetErrorPopup: shown at start-up while the device has no network. Its button starts a
// check: the waiting overlay for two seconds, then the reachability is read into
// ConnectionRestablished, which start-up polls. A check runs only when the player taps.

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "game/ui/TweenButton.h"

namespace game {

class InternetErrorPopup : public engine::Component {
public:
    void ShowPopup() { GetSceneObject().SetActive(true); }
    void HidePopup() { GetSceneObject().SetActive(false); }
    // A tap during a running check starts a second one; both write the flag.
    void Retry();
    engine::Task<void> VerifyReachability();

    // Never goes back to false once a check saw the network.
    bool ConnectionRestablished = false;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<TweenButton> _quitButton;
    engine::Ref<engine::SceneObject> _waitingOverlay;
    engine::EventId _retrySubscription = 0;
};

}  // namespace game
