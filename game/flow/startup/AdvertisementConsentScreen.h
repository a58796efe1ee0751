#pragma once
// AdvertisementConsentScreen: the legal wizard's step that asks whether ads may be
// personalised. Without the platform's tracking permission the answer is Deny and nothing is
// asked; with it, the question is asked only while the profile has no answer.

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Button.h"
#include "game/flow/startup/UserTrackingPermissionRequestPlugin.h"
#include "game/ui/TweenButton.h"
#include "game/ui/WizardController.h"

namespace game {

class AdvertisementConsentScreen : public WizardController::Step {
public:
    engine::Task<void> Run() override;

    // Test seam: the plugin asked about tracking. Unset, the first run takes the factory's.
    void SetTrackingPlugin(std::unique_ptr<IUserTrackingPermissionRequestPlugin> plugin) {
        _trackingPlugin = std::move(plugin);
    }

    // Scene data.
    engine::Ref<TweenButton> _allow;
    engine::Ref<engine::Button> _deny;

    // True: allow.
    engine::TaskCompletionSource<bool> _completion;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<IUserTrackingPermissionRequestPlugin> _trackingPlugin;
    engine::EventId _allowHandler = 0;
    engine::EventId _denyHandler = 0;
};

}  // namespace game
