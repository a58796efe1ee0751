#pragma once
// PurchaseSuccessPopup: shows the picture of a bought product; closing it asks for a store
// review. It shows by activating its own object and hides only through its close button.

#include <functional>
#include <memory>
#include <string>

#include "billing/game/IAPProduct.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "foundation/addressables/keys/AddressableAsset.h"
#include "game/ui/ImageSpriteLoader.h"
#include "game/ui/TweenButton.h"

namespace game {

class PurchaseSuccessPopup : public engine::Component {
public:
    static constexpr const char* CUSTOM_TRIGGER = "IAPPurchase";

    // Asks the review module, with the custom trigger kind and this trigger name; set by the
    // meta screens' start-up.
    static inline std::function<void(const std::string& triggerName)> s_TryAskingForReview;

    // The product's icon as the picture.
    void ShowPopup(const IAPProduct& product);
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
    void OnClose();

    engine::EventId _closeSubscription = 0;
    // The loaded pictures stay with the popup.
    ImageSpriteLoader _thumbs;
};

}  // namespace game
