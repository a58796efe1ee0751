#pragma once
// PurchaseFailurePopup: tells the player why an in-app purchase failed. It shows by
// activating its own object and hides only through its close button.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"

namespace game {

class PurchaseFailurePopup : public engine::Component {
public:
    void ShowPopup(const std::string& error);

    // Scene data.
    engine::Ref<engine::Text> _errorMessage;
    engine::Ref<TweenButton> _close;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventId _closeSubscription = 0;
};

}  // namespace game
