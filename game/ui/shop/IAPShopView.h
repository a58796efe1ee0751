#pragma once
// IAPShopView: the shop's currency tab. The first time it shows, it makes one card per product
// of the products manager's table, in the table's order, and passes on the cards' purchase
// outcomes: the shop shows its success and failure popups from these two events. The cards
// are made once per shop scene; opening the tab again changes nothing.
//
// The view raises the cards' outcomes itself, so a subscriber reaches every card whenever it
// subscribed.

#include <memory>
#include <vector>

#include "billing/BillingData.h"
#include "billing/game/IAPProduct.h"
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/ui/shop/IAPShopCardView.h"
#include "game/ui/shop/ShopList.h"

namespace game {

class IAPShopView : public ShopList {
public:
    // The cards are made when the view first shows.
    void Populate() override {}

    engine::Event<const std::shared_ptr<IAPProduct>&>& PurchaseSuccess() { return _purchaseSuccess; }
    engine::Event<billing::BillingData::BillingStatusEnum>& PurchaseFailure() { return _purchaseFailure; }
    const std::vector<engine::Ref<IAPShopCardView>>& Cards() const { return _cards; }

    // Scene data.
    engine::Ref<engine::Transform> _content;
    std::shared_ptr<engine::Template> _cardPrefab;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BuildCards();

    struct Subscription {
        engine::Ref<IAPShopCardView> card;
        engine::EventId success = 0;
        engine::EventId failure = 0;
    };

    bool _built = false;
    std::vector<engine::Ref<IAPShopCardView>> _cards;
    std::vector<Subscription> _subscriptions;
    engine::Event<const std::shared_ptr<IAPProduct>&> _purchaseSuccess;
    engine::Event<billing::BillingData::BillingStatusEnum> _purchaseFailure;
};

}  // namespace game
