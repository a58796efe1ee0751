/*
 * Shows one product and turns a tap into a purchase request. Init starts the picture and asks for
 * the price, and Update keeps asking until there is one. Buy raises the waiting overlay and hands
 * two callbacks to the products manager; either answer lowers the overlay, and the card, if it
 * still exists, then raises its success or failure event for whoever subscribed.
 */
#include "game/ui/shop/IAPShopCardView.h"

#include <utility>

#include "billing/game/IAPProductsManager.h"
#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"
#include "game/ui/WaitingScreen.h"

namespace game {
namespace {

constexpr const char* kTag = "IAPShopCardView";

}  // namespace

void IAPShopCardView::Init(std::string sku, std::shared_ptr<IAPProduct> product) {
    _sku = std::move(sku);
    _product = std::move(product);
    if (_product) {
        _pictures.Load(this, _cardImage, _product->Icon());
    }
    ShowPrice();
}

void IAPShopCardView::Update() {
    if (!_priceShown && !_sku.empty()) {
        ShowPrice();
    }
}

void IAPShopCardView::ShowPrice() {
    IAPProductsManager* products = IAPProductsManager::Instance();
    std::string price = products != nullptr ? products->GetLocalizedPrice(_sku) : std::string();
    // An empty price counts as not shown, so Update comes back here next frame; meanwhile the
    // label is blank rather than showing leftover template text.
    _priceShown = !price.empty();
    if (_priceLabel) {
        _priceLabel->SetText(price);
    }
}

void IAPShopCardView::Awake() {
    if (_buyButton) {
        _buySubscription = _buyButton->OnClick().Add([this] { Buy(); });
    }
}

void IAPShopCardView::OnDestroy() {
    if (_buyButton) {
        _buyButton->OnClick().Remove(_buySubscription);
    }
    _pictures.Cancel();
}

void IAPShopCardView::Buy() {
    // Raised before BuyProduct because the answer may arrive inside that call. Raised afterwards,
    // the overlay would stay up with no answer left to hide it.
    WaitingScreen::ShowWaitingScreen();
    engine::Ref<IAPShopCardView> self(this);
    IAPProductsManager* products = IAPProductsManager::Instance();
    if (products == nullptr) {
        engine::Log::Warning("There is no products manager to buy " + _sku + " with", kTag);
        PurchaseFinished(self, billing::BillingPurchaseReport(billing::BillingStatus(StatusCode::ServiceUnavailable),
                                                              "", "", "", "", "", std::nullopt));
        return;
    }
    products->BuyProduct(
        _sku, [self](const billing::BillingPurchaseReport& report) { PurchaseFinished(self, report); },
        [self] { PurchaseDeferred(self); });
}

void IAPShopCardView::PurchaseFinished(engine::Ref<IAPShopCardView> card,
                                       const billing::BillingPurchaseReport& report) {
    const StatusCode code = report.Status().Code();
    engine::Log::Info("Operation finished with status: " + std::string(billing::BillingData::StatusName(code)), kTag);
    // Runs before the card is tested, so the wallet arrives without it. A report with status
    // Success but no usable wallet gives false, and the card then raises its failure event with
    // the code Success.
    const bool credited = IAPProductsManager::ApplyPurchase(report);
    WaitingScreen::HideWaitingScreen();
    if (!card) {
        return;
    }
    if (credited) {
        card->_purchaseSuccess.Invoke(card->_product);
    } else {
        card->_purchaseFailure.Invoke(code);
    }
}

// Applies nothing to the profile, since a deferral carries no report.
void IAPShopCardView::PurchaseDeferred(engine::Ref<IAPShopCardView> card) {
    WaitingScreen::HideWaitingScreen();
    if (card) {
        card->_purchaseFailure.Invoke(StatusCode::Deferred);
    }
    engine::Log::Info("Operation deferred", kTag);
}

void IAPShopCardView::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<IAPShopCardView>("IAPShopCardView")
        .Method("Buy", &IAPShopCardView::Buy)
        .Field("_cardImage", &IAPShopCardView::_cardImage)
        .Field("_priceLabel", &IAPShopCardView::_priceLabel)
        .Field("_buyButton", &IAPShopCardView::_buyButton);
}

}  // namespace game
