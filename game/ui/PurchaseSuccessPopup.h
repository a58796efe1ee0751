#pragma once
// PurchaseSuccessPopup: shows the picture of a bought product; closing it asks for a store
// review. It shows by activating its own object and hides only through its close button.
//
// The product's picture is its icon's address: the currency tab's cards pass their product's
// Icon here once the products manager is part of the game.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/ui/Image.h"
#include "foundation/addressables/keys/AddressableAsset.h"
#include "foundation/addressables/keys/AddressableValue.h"
#include "foundation/addressables/requests/LoadedValue.h"
#include "game/ui/TweenButton.h"

namespace game {

class PurchaseSuccessPopup : public engine::Component {
public:
    static constexpr const char* CUSTOM_TRIGGER = "IAPPurchase";

    // Asks the review module, with the custom trigger kind and this trigger name; set by the
    // meta screens' start-up.
    static inline std::function<void(const std::string& triggerName)> s_TryAskingForReview;

    void ShowPopup(const foundation::AddressableAsset<engine::Sprite>& icon);

    // Scene data.
    engine::Ref<TweenButton> _close;
    engine::Ref<engine::Image> _thumb;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task<void> LoadThumb(engine::Ref<PurchaseSuccessPopup> popup,
                                        foundation::AddressableAsset<engine::Sprite> icon,
                                        engine::CancellationToken token);
    void OnClose();

    engine::EventId _closeSubscription = 0;
    std::unique_ptr<engine::CancellationTokenSource> _destroyed = std::make_unique<engine::CancellationTokenSource>();
    // The loaded pictures stay with the popup.
    std::vector<foundation::LoadedValue<std::shared_ptr<engine::Sprite>>> _loaded;
};

}  // namespace game
