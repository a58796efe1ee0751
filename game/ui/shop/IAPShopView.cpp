/*
 * Builds the currency tab's cards on first show and forwards their outcomes. OnEnable runs
 * BuildCards once; that instantiates the template per table entry, places it in the container,
 * initialises it and subscribes to both of its events. The shop listens to this view alone, and
 * OnDestroy undoes the card subscriptions.
 */
#include "game/ui/shop/IAPShopView.h"

#include "billing/game/IAPProductsManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

namespace game {
namespace {

constexpr const char* kTag = "IAPShopView";

}  // namespace

void IAPShopView::OnEnable() {
    if (!_built) {
        // Set before building, so later shows skip BuildCards even if it returned early without
        // making cards.
        _built = true;
        BuildCards();
    }
}

void IAPShopView::BuildCards() {
    IAPProductsManager* products = IAPProductsManager::Instance();
    if (products == nullptr) {
        engine::Log::Warning("There is no products manager: the currency tab has no cards", kTag);
        return;
    }
    if (_cardPrefab == nullptr || !_content) {
        engine::Log::Error("The currency tab has no card template or no container", kTag);
        return;
    }
    // The handlers hold a reference they can test instead of a bare this, because a card may raise
    // an event when the view no longer exists.
    engine::Ref<IAPShopView> self(this);
    for (const IAPProductEntry& entry : products->SKUToProducts()) {
        engine::SceneObject& instance = _cardPrefab->Instantiate();
        // Named after its sku, so a card can be found by what it sells.
        instance.SetName(entry.Key);
        PlaceRow(instance, *_content);
        engine::Ref<IAPShopCardView> card(instance.GetComponent<IAPShopCardView>());
        if (!card) {
            engine::Log::Error("The card template has no IAPShopCardView", kTag);
            continue;
        }
        card->Init(entry.Key, entry.Value);
        // Keeps the card together with both event ids, since removing a handler needs the event's
        // owner as well as the id.
        Subscription subscription{card};
        subscription.success = card->PurchaseSuccess().Add([self](const std::shared_ptr<IAPProduct>& product) {
            if (self) {
                self->_purchaseSuccess.Invoke(product);
            }
        });
        subscription.failure = card->PurchaseFailure().Add([self](billing::BillingData::BillingStatusEnum code) {
            if (self) {
                self->_purchaseFailure.Invoke(code);
            }
        });
        _subscriptions.push_back(subscription);
        _cards.push_back(card);
    }
}

void IAPShopView::OnDestroy() {
    for (const Subscription& subscription : _subscriptions) {
        // Cards may be destroyed before the view; their events are gone with them, so there is
        // nothing to remove.
        if (subscription.card) {
            subscription.card->PurchaseSuccess().Remove(subscription.success);
            subscription.card->PurchaseFailure().Remove(subscription.failure);
        }
    }
    _subscriptions.clear();
}

void IAPShopView::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<IAPShopView>("IAPShopView")
        .Inherits<ShopList>()
        .Field("_content", &IAPShopView::_content)
        .Field("_cardPrefab", &IAPShopView::_cardPrefab);
}

}  // namespace game
