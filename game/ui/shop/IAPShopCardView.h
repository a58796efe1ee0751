#pragma once
// IAPShopCardView: one currency pack of the shop's currency tab, a template of the shop scene.
// It shows the product's picture and its price in the store's currency and buys it through the
// products manager behind the waiting overlay.
//
// Every purchase is answered: the products manager answers a purchase it cannot start at
// once, and without a products manager the card answers ServiceUnavailable itself. A
// registered purchase's wallet replaces the profile's, also when the card is gone by then
// (a deferred purchase may complete long after). A purchase the store defers is reported as
// the failure Deferred, which the shop tells the player is pending.

#include <memory>
#include <string>

#include "billing/BillingData.h"
#include "billing/BillingPurchaseReport.h"
#include "billing/game/IAPProduct.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ImageSpriteLoader.h"
#include "game/ui/TweenButton.h"

namespace game {

class IAPShopCardView : public engine::Component {
public:
    using StatusCode = billing::BillingData::BillingStatusEnum;

    void Init(std::string sku, std::shared_ptr<IAPProduct> product);
    void Buy();
    // The products manager's two answers to Buy. Static: an answer may come after the card is
    // gone, and a registered purchase's wallet must still reach the profile.
    static void PurchaseFinished(engine::Ref<IAPShopCardView> card, const billing::BillingPurchaseReport& report);
    static void PurchaseDeferred(engine::Ref<IAPShopCardView> card);

    const std::string& Sku() const { return _sku; }
    engine::Event<const std::shared_ptr<IAPProduct>&>& PurchaseSuccess() { return _purchaseSuccess; }
    engine::Event<StatusCode>& PurchaseFailure() { return _purchaseFailure; }

    // Template data.
    engine::Ref<engine::Image> _cardImage;
    engine::Ref<engine::Text> _priceLabel;
    // Tapping it buys.
    engine::Ref<TweenButton> _buyButton;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    // Until billing knows the product its price is unknown; the card asks again each frame.
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPrice();

    std::string _sku;
    std::shared_ptr<IAPProduct> _product;
    bool _priceShown = false;
    engine::EventId _buySubscription = 0;
    engine::Event<const std::shared_ptr<IAPProduct>&> _purchaseSuccess;
    engine::Event<StatusCode> _purchaseFailure;
    ImageSpriteLoader _pictures;
};

}  // namespace game
