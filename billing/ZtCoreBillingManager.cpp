/*
 * Carries a purchase from the buy call through the store and the game's consumer to one report for
 * its caller. BuyWith either retries a persisted pending entry or asks the store. Both roads, like
 * the re-delivery at start, meet in SendToApp, which records the purchase id in _inFlight, and
 * Delivered closes that record, counts, logs and answers. Awake has to resolve the ports before
 * any other call, and Initialize has to succeed before products are cached. Callbacks that touch
 * the manager hold a weak copy of _alive, because answers can arrive after OnDestroy.
 */
#include "billing/ZtCoreBillingManager.h"

#include <algorithm>
#include <stdexcept>

#include "billing/BillingLogger.h"
#include "engine/core/Settings.h"
#include "engine/io/Preferences.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/ActionExtensions.h"

namespace billing {
namespace {

using Code = BillingData::BillingStatusEnum;

// The action is taken by value, so it lives in the coroutine's frame; a reference could dangle
// once the caller has returned and the delay is still running.
engine::Task<void> RunAfter(int milliseconds, std::function<void()> action) {
    co_await engine::Delay(milliseconds, engine::DelayType::Unscaled);
    action();
}

// Tries the referenced component itself first and its scene object second. The result is a plain
// pointer that owns nothing, so the provider has to outlive its use.
template <class Interface>
Interface* Resolve(const engine::Ref<engine::Component>& provider, const char* missing) {
    // A dynamic_cast of null yields null, so an unset provider skips the lookup below and ends in
    // the throw.
    auto* resolved = dynamic_cast<Interface*>(provider.Get());
    // A reference to an object stands for its component that implements the interface.
    if (resolved == nullptr && provider.Get() != nullptr) {
        resolved = provider->GetSceneObject().template GetComponent<Interface>();
    }
    if (resolved == nullptr) {
        throw std::runtime_error(missing);
    }
    return resolved;
}

// A purchase completed from a pending entry counts as much as a direct one, both for the
// cumulative counter and for the success flag in analytics.
bool IsSuccess(Code code) {
    return code == Code::Success || code == Code::PendingPurchaseSuccess;
}

}  // namespace

// One purchase attempt's caller, while the store has not answered.
struct ZtCoreBillingManager::Attempt {
    std::string sku;
    std::string requestGuid;
    OfferContext offer;
    ReportCallback onFinished;
    // Set by the store's success or failure, also after a time-out; it keeps the timer from
    // reporting.
    bool answered = false;
    // Set when the store postpones the purchase. The timer then stays silent, but the caller is
    // kept for the later success or failure.
    bool deferred = false;
    // Tells a late failure that its completion was already logged and its caller answered.
    bool timedOut = false;

    // The caller, once: after a time-out it has been answered already.
    ReportCallback TakeCaller() {
        ReportCallback caller = std::move(onFinished);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly; a
        // second call then returns an empty callback, which Answer ignores.
        onFinished = nullptr;
        return caller;
    }
};

// What one purchase id in _inFlight still owes. SendToApp adds the first receiver before storing
// it, so the list is not empty when Delivered reads its front.
struct ZtCoreBillingManager::Delivery {
    struct Receiver {
        std::string sku;
        std::string requestGuid;
        OfferContext offer;
        ReportCallback onFinished;
        // Turns a plain Success into PendingPurchaseSuccess for this receiver alone.
        bool wasPending = false;
    };
    std::vector<Receiver> receivers;
};

void ZtCoreBillingManager::Awake() {
    ZTMonoSingleton::Awake();
    // A duplicate leaves before its ports and helpers are set, so they stay null and its purchase
    // methods must not be called.
    if (IsDuplicate()) {
        return;
    }
    // Resolve throws when a port is missing, so a wrong setup stops here and not in the middle of
    // a purchase.
    _appPurchaseConsumer = Resolve<IAppPurchaseConsumer>(
        _billingAppPurchaseConsumer, "StoreManager requires an IAppPurchaseConsumer implementation.");
    _billingSdk = Resolve<IBilling>(_billingSdkProvider, "StoreManager requires an IBilling implementation.");
    _analyticsImpl =
        Resolve<IAnalyticsProvider>(_analyticsProvider, "StoreManager requires an IAnalyticsProvider implementation.");
    _pendingPurchasesHelper = std::make_unique<PendingPurchasesHelper>();
    _nonConsumablePurchasesHelper = std::make_unique<NonConsumablePurchasesHelper>();
    // The counter is static, so it is reloaded from the preferences here; without a stored value
    // it starts at 0.
    s_CumulativePurchases = engine::Preferences::GetInt(CumulativePurchasesKey, 0);
}

void ZtCoreBillingManager::OnDestroy() {
    // Dropping the only strong reference makes every weak copy expire, and pending store, consumer
    // and timer callbacks then return without touching the manager.
    _alive.reset();
    ZTMonoSingleton::OnDestroy();
}

// Awake resolves the ports from these references once, so a change after it has no effect on the
// ports in use.
void ZtCoreBillingManager::SetProviders(engine::Ref<engine::Component> store, engine::Ref<engine::Component> consumer,
                                        engine::Ref<engine::Component> analytics) {
    _billingSdkProvider = std::move(store);
    _billingAppPurchaseConsumer = std::move(consumer);
    _analyticsProvider = std::move(analytics);
}

// Applied when a store request or a listing of purchases fails. ServiceTimeout, for instance,
// returns true and the entry stays for another try, while a code missing from the list, such as
// NoPurchaseFound, returns false and the entry is removed. A new status code therefore loses the
// entry unless it is added here.
bool ZtCoreBillingManager::KeepsPendingEntry(Code code) {
    switch (code) {
        case Code::FailToRegisterOnOstrel:
        case Code::ServiceTimeout:
        case Code::ClientServerConnectionLost:
        case Code::ClientServerObserverDestroyed:
        case Code::AppPaused:
        case Code::ServiceDisconnected:
        case Code::ServiceUnavailable:
        case Code::DeveloperError:
        case Code::ItemAlreadyOwned:
        case Code::Unauthorized:
        case Code::InternalOstrelError:
        case Code::JsonParsingError:
        case Code::OstrelBadRequestError:
        case Code::OstrelBillingInitializationError:
        case Code::OstrelBillingPersistenceError:
        case Code::OstrelBillingDeserializationError:
        case Code::UnknownError:
            return true;
        default:
            return false;
    }
}

void ZtCoreBillingManager::Initialize(const std::string& token, const std::string& userId,
                                      const std::vector<std::string>& localSkuList, StatusCallback onResult) {
    // Replaces the whole set, so names given to AddRemoteProducts count only when they are added
    // after this call. Duplicates collapse.
    _skuList = std::set<std::string>(localSkuList.begin(), localSkuList.end());
    std::weak_ptr<bool> alive = _alive;
    _billingSdk->Init(token, userId, [this, alive, onResult](const BillingStatus& status) {
        if (alive.expired()) {
            return;
        }
        if (status.Code() == Code::Success) {
            _isInitialized = true;
            FetchProducts();
            // The consumer is initialized before the re-delivery, which may hand it purchases at
            // once.
            _appPurchaseConsumer->Init();
            RedeliverAtStart();
        }
        // Fired for failures as well; on success the re-delivery has already been started by then.
        foundation::ActionExtensions::Fire(onResult, status);
    });
}

// Asks for the whole sku set and merges the answer into the cache: known products are overwritten,
// new ones added, none removed. A failure has no handler and leaves the cache as it was.
void ZtCoreBillingManager::FetchProducts() {
    std::vector<std::string> skus(_skuList.begin(), _skuList.end());
    std::weak_ptr<bool> alive = _alive;
    _billingSdk->FetchProducts(
        skus,
        [this, alive](const std::vector<BillingProduct>& products) {
            if (alive.expired()) {
                return;
            }
            for (const BillingProduct& product : products) {
                _availableProducts[product.Sku()] = product;
            }
            std::string cached;
            for (const auto& [sku, product] : _availableProducts) {
                // The separator is added only once there is text before it: "a" stays "a", and a
                // following "b" makes "a, b".
                cached += (cached.empty() ? "" : ", ") + sku;
            }
            BillingLogger::SensitiveLog(Tag(), "Added products to list: " + cached);
        },
        nullptr);
}

void ZtCoreBillingManager::UpdateToken(const std::string& token, const std::string& userId) {
    _billingSdk->UpdateAuthenticationToken(token, userId);
}

bool ZtCoreBillingManager::HasPendingPurchase() const {
    return !_pendingPurchasesHelper->GetAllPendingPurchases().empty();
}

// Gives the first entry's sku, or an empty string when nothing is pending.
std::string ZtCoreBillingManager::GetPendingPurchaseSku() const {
    const std::vector<PersistedProduct>& entries = _pendingPurchasesHelper->GetAllPendingPurchases();
    return entries.empty() ? std::string() : entries.front().sku;
}

void ZtCoreBillingManager::RemovePendingPurchaseSku(const std::string& sku) {
    _pendingPurchasesHelper->RemoveProductFromPersistence(sku);
}

// A null list is accepted and empty names are skipped, so the set sent to the store gains no blank
// sku.
void ZtCoreBillingManager::AddRemoteProducts(const std::vector<std::string>* skus) {
    if (skus == nullptr) {
        return;
    }
    for (const std::string& sku : *skus) {
        if (!sku.empty()) {
            _skuList.insert(sku);
        }
    }
    // Before initialization the names are only stored. Afterwards the full set is fetched again,
    // not just the new names.
    if (_isInitialized) {
        FetchProducts();
    }
}

// The pointer leads into _availableProducts and is null for a sku the store has not described. Map
// nodes do not move and none are erased here, so it holds while the manager lives, but a later
// fetch can change the product behind it.
const BillingProduct* ZtCoreBillingManager::GetProduct(const std::string& sku) const {
    auto found = _availableProducts.find(sku);
    return found != _availableProducts.end() ? &found->second : nullptr;
}

// A sku that is not in the product cache counts as not being a subscription, which decides the
// consumer call that SendToApp makes.
bool ZtCoreBillingManager::IsSubscription(const std::string& sku) const {
    const BillingProduct* product = GetProduct(sku);
    return product != nullptr && product->BillingType() == BillingData::BillingProductType::Subscription;
}

std::vector<PersistedProduct> ZtCoreBillingManager::GetCachedPurchases() const {
    return _nonConsumablePurchasesHelper->GetNonConsumableBoughtProducts();
}

std::string ZtCoreBillingManager::GetLocalizedProductCurrency(const std::string& isoCode) {
    // Without a currency table the code itself is returned, so "EUR" stays "EUR".
    return _currencyLocalization ? _currencyLocalization->GetCurrencyByCode(isoCode) : isoCode;
}

void ZtCoreBillingManager::RestorePurchases(std::function<void(bool)> /*onRestoreResult*/) {
    _billingSdk->RequestPurchaseRestore();
}

// Lists what the store has registered and stores each purchase not yet known before the caller
// sees the list. The pending-entry and re-delivery paths go through here too, so they refresh that
// stored list as well.
void ZtCoreBillingManager::GetPurchases(PurchasesCallback onSuccess, StatusCallback onFailure) {
    std::weak_ptr<bool> alive = _alive;
    _billingSdk->GetRegisteredPurchases(
        [this, alive, onSuccess](const std::vector<BillingPurchase>& purchases) {
            if (alive.expired()) {
                return;
            }
            for (const BillingPurchase& purchase : purchases) {
                // GetProduct may pass null here, when the store lists a purchase whose product is
                // not in the cache.
                _nonConsumablePurchasesHelper->PersistIfDoesNotExist(GetProduct(purchase.Sku()), purchase);
            }
            foundation::ActionExtensions::Fire(onSuccess, purchases);
        },
        [this, alive, onFailure](const BillingStatus& status) {
            if (alive.expired()) {
                return;
            }
            BillingLogger::SensitiveLog(Tag(),
                                        "GetPurchases -> Error requesting purchases. Message: " + status.Message());
            foundation::ActionExtensions::Fire(onFailure, status);
        });
}

// Looks the sku up for the overload that takes a product. An empty or unknown sku is answered at
// once, before a pending entry is made or a request logged, so its report carries no request guid.
void ZtCoreBillingManager::BuyProduct(const std::string& sku, const std::string& offerName,
                                      const std::string& offerGroupName, const std::string& location,
                                      const std::string& trigger, const std::string& checkoutId,
                                      ReportCallback onFinished, DeferredCallback onDeferred) {
    if (sku.empty()) {
        Answer(onFinished, BillingPurchaseReport(BillingStatus(Code::SkuIsNullOrEmpty), "", offerName, offerGroupName,
                                                 location, trigger, std::nullopt));
        return;
    }
    const BillingProduct* product = GetProduct(sku);
    if (product == nullptr) {
        Answer(onFinished, BillingPurchaseReport(BillingStatus(Code::SkuNotFound), "", offerName, offerGroupName,
                                                 location, trigger, std::nullopt));
        return;
    }
    BuyProduct(*product, offerName, offerGroupName, location, trigger, checkoutId, std::move(onFinished),
               std::move(onDeferred));
}

void ZtCoreBillingManager::BuyProduct(const BillingProduct& billingProduct, const std::string& offerName,
                                      const std::string& offerGroupName, const std::string& location,
                                      const std::string& trigger, const std::string& checkoutId,
                                      ReportCallback onFinished, DeferredCallback onDeferred) {
    // The braces fill OfferContext by position. The values are all strings, so a swapped pair
    // would still compile and end up under the wrong name in analytics.
    BuyWith(false, billingProduct, {offerName, offerGroupName, location, trigger, checkoutId}, std::move(onFinished),
            std::move(onDeferred));
}

// Refuses an empty or unknown sku just as BuyProduct does, without a pending entry or a log event.
void ZtCoreBillingManager::BuySubscription(const std::string& sku, const std::string& offerName,
                                           const std::string& offerGroupName, const std::string& location,
                                           const std::string& trigger, const std::string& checkoutId,
                                           ReportCallback onFinished, DeferredCallback onDeferred) {
    if (sku.empty() || GetProduct(sku) == nullptr) {
        Answer(onFinished,
               BillingPurchaseReport(BillingStatus(sku.empty() ? Code::SkuIsNullOrEmpty : Code::SkuNotFound), "",
                                     offerName, offerGroupName, location, trigger, std::nullopt));
        return;
    }
    BuySubscription(*GetProduct(sku), offerName, offerGroupName, location, trigger, checkoutId, std::move(onFinished),
                    std::move(onDeferred));
}

void ZtCoreBillingManager::BuySubscription(const BillingProduct& billingProduct, const std::string& offerName,
                                           const std::string& offerGroupName, const std::string& location,
                                           const std::string& trigger, const std::string& checkoutId,
                                           ReportCallback onFinished, DeferredCallback onDeferred) {
    BuyWith(true, billingProduct, {offerName, offerGroupName, location, trigger, checkoutId}, std::move(onFinished),
            std::move(onDeferred));
}

// Shared by products and subscriptions. The attempt is held jointly by the three store callbacks
// and the timer, so whichever comes first is seen by the others through its flags.
void ZtCoreBillingManager::BuyWith(bool subscription, const BillingProduct& product, OfferContext offer,
                                   ReportCallback onFinished, DeferredCallback onDeferred) {
    const std::string sku = product.Sku();
    std::optional<PersistedProduct> pending = _pendingPurchasesHelper->GetPendingPurchaseForSku(sku);
    BillingLogger::Log(Tag(), std::string(subscription ? "BuySubscription" : "BuyProduct") +
                                  " - Has a pending purchase for this sku: " + (pending ? "True" : "False"));
    if (pending) {
        // A sku with a pending entry is not requested from the store again, since that could
        // charge twice. This call's caller receives the outcome of the earlier purchase instead.
        TryToConsumePendingPurchase(*pending, std::move(offer), std::move(onFinished));
        return;
    }
    auto attempt = std::make_shared<Attempt>();
    attempt->sku = sku;
    // The entry is written before the store is asked, so a purchase cut short by a crash can still
    // be found at the next start. Subscriptions get no entry here and an empty guid; the
    // re-delivery finds them through the store's unacknowledged purchases.
    attempt->requestGuid = subscription ? std::string() : _pendingPurchasesHelper->InitPendingPurchase(sku);
    attempt->offer = std::move(offer);
    attempt->onFinished = std::move(onFinished);
    LogRequest(attempt->requestGuid, attempt->offer, sku);

    std::weak_ptr<bool> alive = _alive;
    auto success = [this, alive, attempt, subscription](const BillingPurchase& purchase) {
        if (alive.expired()) {
            return;
        }
        attempt->answered = true;
        // The store may leave the sku empty; the one that was requested then stands in, because
        // the product lookup and the delivery both need it.
        std::string sku = purchase.Sku().empty() ? attempt->sku : purchase.Sku();
        _nonConsumablePurchasesHelper->PersistIfDoesNotExist(GetProduct(sku), purchase);
        // After a time-out TakeCaller returns an empty callback. The purchase is still delivered,
        // and if no other caller joins, its report goes to the redelivery listener.
        SendToApp(subscription, sku, purchase.Id(), attempt->requestGuid, attempt->offer, attempt->TakeCaller(), false);
    };
    auto failure = [this, alive, attempt](const BillingStatus& status) {
        if (alive.expired()) {
            return;
        }
        attempt->answered = true;
        bool keep = KeepsPendingEntry(status.Code());
        if (!keep) {
            // Runs even after a time-out, because a late but final refusal still settles what
            // becomes of the entry.
            _pendingPurchasesHelper->RemoveProductFromPersistence(attempt->sku);
        }
        if (attempt->timedOut) {
            return;
        }
        LogComplete(attempt->requestGuid, attempt->offer, attempt->sku, false, status);
        Answer(attempt->TakeCaller(),
               BillingPurchaseReport(status, "", attempt->offer.offerName, attempt->offer.offerGroupName,
                                     attempt->offer.location, attempt->offer.trigger, attempt->requestGuid));
    };
    auto deferred = [this, alive, attempt, onDeferred](const BillingPurchase& purchase) {
        if (alive.expired()) {
            return;
        }
        attempt->deferred = true;
        // Logged under the store's purchase id, not the request guid. This is not the last word: a
        // later success or failure logs its own completion.
        LogComplete(purchase.Id(), attempt->offer, purchase.Sku(), false, BillingStatus(Code::Deferred));
        foundation::ActionExtensions::Fire(onDeferred);
    };
    if (subscription) {
        _billingSdk->RequestSubscription(sku, success, failure, deferred);
    } else {
        _billingSdk->RequestPurchase(sku, success, failure, deferred);
    }
    // Started after the request, so a store that answers within the call needs no timer.
    StartStoreTimeout(attempt);
}

void ZtCoreBillingManager::StartStoreTimeout(std::shared_ptr<Attempt> attempt) {
    // Without a setting the wait is 300.0 seconds, which becomes 300000 milliseconds below. Zero
    // or a negative value turns the time-out off.
    double seconds = engine::Settings::GetDouble(StoreAnswerTimeoutSetting, 300.0);
    if (attempt->answered || seconds <= 0.0) {
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    StartRoutine(RunAfter(static_cast<int>(seconds * 1000.0), [this, alive, attempt] {
        // Checked again when the delay ends, since the store may have answered or deferred in the
        // meantime.
        if (alive.expired() || attempt->answered || attempt->deferred) {
            return;
        }
        // Only the waiting ends here, not the purchase: the pending entry is untouched, and a
        // later success still passes through SendToApp.
        attempt->timedOut = true;
        BillingLogger::Warning(
            Tag(), "The store did not answer the purchase of " + attempt->sku + " in time; its pending entry stays");
        BillingStatus status(Code::ServiceTimeout);
        LogComplete(attempt->requestGuid, attempt->offer, attempt->sku, false, status);
        Answer(attempt->TakeCaller(),
               BillingPurchaseReport(status, "", attempt->offer.offerName, attempt->offer.offerGroupName,
                                     attempt->offer.location, attempt->offer.trigger, attempt->requestGuid));
    }));
}

// An entry with a purchase id goes straight to the consumer. One without an id never had its
// purchase recorded, so the store's list is searched for the sku first.
void ZtCoreBillingManager::TryToConsumePendingPurchase(const PersistedProduct& entry, OfferContext offer,
                                                       ReportCallback onFinished) {
    BillingLogger::SensitiveLog(Tag(), "TryToConsumePurchase - id: " + entry.id);
    BillingLogger::SensitiveLog(Tag(), "TryToConsumePurchase - sku: " + entry.sku);
    if (!entry.id.empty()) {
        SendToApp(IsSubscription(entry.sku), entry.sku, entry.id, entry.requestGuid, std::move(offer),
                  std::move(onFinished), true);
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    GetPurchases(
        [this, alive, entry, offer, onFinished](const std::vector<BillingPurchase>& purchases) {
            // Searches from the back, so the last match in the store's order wins: with gems A,
            // coins B and gems C, an entry for gems takes C.
            auto last = std::find_if(purchases.rbegin(), purchases.rend(),
                                     [&](const BillingPurchase& purchase) { return purchase.Sku() == entry.sku; });
            if (last != purchases.rend()) {
                SendToApp(IsSubscription(last->Sku()), last->Sku(), last->Id(), entry.requestGuid, offer, onFinished,
                          true);
                return;
            }
            // The store knows of no such purchase, so the entry is dropped; otherwise each new buy
            // of this sku would end here and not reach the store.
            _pendingPurchasesHelper->RemoveProductFromPersistence(entry.sku);
            Answer(onFinished,
                   BillingPurchaseReport(BillingStatus(Code::NoPurchaseFound), "", offer.offerName,
                                         offer.offerGroupName, offer.location, offer.trigger, std::nullopt));
        },
        [this, alive, entry, offer, onFinished](const BillingStatus& status) {
            if (alive.expired()) {
                return;
            }
            BillingLogger::SensitiveLog(
                Tag(), "TryToConsumePendingPurchase -> Error requesting purchases. Message: " + status.Message());
            if (!KeepsPendingEntry(status.Code())) {
                _pendingPurchasesHelper->RemoveProductFromPersistence(entry.sku);
            }
            Answer(onFinished, BillingPurchaseReport(status, "", offer.offerName, offer.offerGroupName, offer.location,
                                                     offer.trigger, std::nullopt));
        });
}

void ZtCoreBillingManager::ForceConsumePendingPurchases(const std::string& offerName, const std::string& offerGroupName,
                                                        const std::string& location, const std::string& trigger,
                                                        const std::string& checkoutId) {
    // Works on a copy, because an entry may be removed from the helper while the loop still runs,
    // if the store answers at once.
    std::vector<PersistedProduct> entries = _pendingPurchasesHelper->GetAllPendingPurchases();
    BillingLogger::Log(Tag(), "Number of pending purchases: " + std::to_string(entries.size()));
    for (const PersistedProduct& entry : entries) {
        // No caller is passed, so a delivered purchase is reported to the redelivery listener,
        // unless a caller joins it, while a failed lookup is reported to nobody.
        TryToConsumePendingPurchase(entry, {offerName, offerGroupName, location, trigger, checkoutId}, nullptr);
    }
}

void ZtCoreBillingManager::RedeliverAtStart() {
    if (_redelivered) {
        return;
    }
    // Set before any work, so a repeated Initialize does not deliver again. A failed listing does
    // not reset it; the entries left over are taken up by ForceConsumePendingPurchases or by the
    // next buy of the same sku.
    _redelivered = true;
    std::vector<PersistedProduct> entries = _pendingPurchasesHelper->GetAllPendingPurchases();
    std::vector<PersistedProduct> withoutId;
    for (const PersistedProduct& entry : entries) {
        // Without an id there is nothing to hand to the consumer yet; these entries wait for the
        // store's list.
        if (entry.id.empty()) {
            withoutId.push_back(entry);
            continue;
        }
        SendToApp(IsSubscription(entry.sku), entry.sku, entry.id, entry.requestGuid, {}, nullptr, true);
    }
    BillingLogger::Log(Tag(), "Delivering again what the store may have charged: " + std::to_string(entries.size()) +
                                  " pending purchases");
    std::weak_ptr<bool> alive = _alive;
    GetPurchases(
        [this, alive, withoutId](const std::vector<BillingPurchase>& purchases) {
            if (!alive.expired()) {
                RedeliverWithStorePurchases(withoutId, purchases);
            }
        },
        [this, alive](const BillingStatus& status) {
            if (!alive.expired()) {
                BillingLogger::Warning(Tag(), "The store's purchases could not be listed (" + status.Message() +
                                                  "); the pending purchases stay for the next attempt");
            }
        });
}

// Pairs each entry without an id with a store purchase that is still free, then delivers the
// unacknowledged purchases that no entry claimed. Suppose an entry for gems waits, the store lists
// gems P1 and P2, and P2 is in flight: the entry takes P1, and the last loop skips both.
void ZtCoreBillingManager::RedeliverWithStorePurchases(std::vector<PersistedProduct> withoutId,
                                                       const std::vector<BillingPurchase>& purchases) {
    // Ids already spoken for, by a pending entry that has one or by a running delivery. Without
    // this set one purchase could be matched to two entries.
    std::set<std::string> taken;
    for (const PersistedProduct& entry : _pendingPurchasesHelper->GetAllPendingPurchases()) {
        if (!entry.id.empty()) {
            taken.insert(entry.id);
        }
    }
    for (const auto& [id, delivery] : _inFlight) {
        taken.insert(id);
    }
    for (const PersistedProduct& entry : withoutId) {
        auto last = std::find_if(purchases.rbegin(), purchases.rend(), [&](const BillingPurchase& purchase) {
            return purchase.Sku() == entry.sku && !taken.contains(purchase.Id());
        });
        if (last == purchases.rend()) {
            BillingLogger::Log(Tag(), "The store holds no purchase for the pending " + entry.sku);
            _pendingPurchasesHelper->RemoveProductFromPersistence(entry.sku);
            continue;
        }
        // Claimed at once, so a second entry with the same sku has to find another purchase or be
        // removed.
        taken.insert(last->Id());
        SendToApp(IsSubscription(last->Sku()), last->Sku(), last->Id(), entry.requestGuid, {}, nullptr, true);
    }
    for (const BillingPurchase& purchase : purchases) {
        // Acknowledged purchases need no delivery, and one without an id could not be tracked in
        // _inFlight.
        if (purchase.IsAcknowledged() || purchase.Id().empty() || taken.contains(purchase.Id())) {
            continue;
        }
        taken.insert(purchase.Id());
        // No entry stands behind this purchase, so it carries no guid and a success is reported as
        // plain Success.
        SendToApp(IsSubscription(purchase.Sku()), purchase.Sku(), purchase.Id(), "", {}, nullptr, false);
    }
}

// The single way to the consumer. The first call for an id starts the delivery; a call made while
// it runs only adds a receiver, so the consumer is not asked twice at the same time for one
// purchase.
void ZtCoreBillingManager::SendToApp(bool subscription, const std::string& sku, const std::string& purchaseId,
                                     const std::string& requestGuid, OfferContext offer, ReportCallback onFinished,
                                     bool wasPending) {
    Delivery::Receiver receiver{sku, requestGuid, std::move(offer), std::move(onFinished), wasPending};
    auto running = _inFlight.find(purchaseId);
    if (running != _inFlight.end()) {
        BillingLogger::Log(Tag(), "A purchase of " + sku + " is being delivered already; this answer waits for it");
        running->second->receivers.push_back(std::move(receiver));
        return;
    }
    auto delivery = std::make_shared<Delivery>();
    delivery->receivers.push_back(std::move(receiver));
    // Recorded before the consumer is called: if it answers within the call, Delivered must
    // already find the id.
    _inFlight[purchaseId] = delivery;
    std::weak_ptr<bool> alive = _alive;
    auto answered = [this, alive, purchaseId, wasPending](const BillingStatus& status, const std::string& json) {
        if (!alive.expired()) {
            Delivered(purchaseId, wasPending, status, json);
        }
    };
    try {
        if (subscription) {
            _pendingPurchasesHelper->SendToAppProcessTheSubscription(sku, purchaseId, *_appPurchaseConsumer, answered);
        } else {
            _pendingPurchasesHelper->SendToAppProcessThePurchase(sku, purchaseId, *_appPurchaseConsumer, answered);
        }
    } catch (const std::exception& error) {
        BillingLogger::Warning(Tag(), std::string("The purchase could not be handed to the game: ") + error.what());
        // An exception counts as an UnknownError answer, so the id does not stay in flight and
        // block later deliveries. If the consumer had answered before throwing, Delivered finds
        // nothing and returns.
        Delivered(purchaseId, wasPending, BillingStatus(Code::UnknownError), "");
    }
}

// Ends a delivery once: the first answer removes the id, and a repeated answer for it finds no
// record and is ignored.
void ZtCoreBillingManager::Delivered(const std::string& purchaseId, bool /*wasPending*/, const BillingStatus& status,
                                     const std::string& json) {
    auto found = _inFlight.find(purchaseId);
    if (found == _inFlight.end()) {
        return;
    }
    std::shared_ptr<Delivery> delivery = found->second;
    // Removed before any callback runs. A handler that sends the same purchase again then starts a
    // new delivery and does not grow the receiver list being looped over below; the local shared
    // pointer keeps that list alive.
    _inFlight.erase(found);
    const Delivery::Receiver& first = delivery->receivers.front();
    // Receivers of one delivery can get different codes: on Success, one that came from a pending
    // entry gets PendingPurchaseSuccess, and one that came straight from the store gets Success.
    auto statusFor = [&status](const Delivery::Receiver& receiver) {
        return receiver.wasPending && status.Code() == Code::Success ? BillingStatus(Code::PendingPurchaseSuccess)
                                                                     : status;
    };
    BillingStatus firstStatus = statusFor(first);
    bool success = IsSuccess(firstStatus.Code());
    if (success) {
        // Counted once per delivery, not per receiver: three callers joined on one purchase raise
        // the total by 1. The completion event below is likewise logged once, with the first
        // receiver's guid and offer.
        UpdateCumulativePurchases();
    }
    LogComplete(first.requestGuid, first.offer, first.sku, success, firstStatus);
    bool anyCaller = false;
    for (const Delivery::Receiver& receiver : delivery->receivers) {
        if (!receiver.onFinished) {
            continue;
        }
        anyCaller = true;
        Answer(receiver.onFinished,
               BillingPurchaseReport(statusFor(receiver), json, receiver.offer.offerName, receiver.offer.offerGroupName,
                                     receiver.offer.location, receiver.offer.trigger, receiver.requestGuid));
    }
    // The listener is told only when no receiver had a callback, so a purchase is not applied both
    // by its caller and by the listener.
    if (!anyCaller) {
        Answer(_redeliveryListener,
               BillingPurchaseReport(firstStatus, json, first.offer.offerName, first.offer.offerGroupName,
                                     first.offer.location, first.offer.trigger, first.requestGuid));
    }
}

// Saved on every increase, so the total survives a restart that Awake then reads back.
void ZtCoreBillingManager::UpdateCumulativePurchases() {
    ++s_CumulativePurchases;
    engine::Preferences::SetInt(CumulativePurchasesKey, s_CumulativePurchases);
    engine::Preferences::Save();
}

// A product missing from the cache is logged with price 0 and an empty currency. Exceptions stop
// here, since a failing analytics call must not keep the purchase from reaching the store.
void ZtCoreBillingManager::LogRequest(const std::string& requestId, const OfferContext& offer, const std::string& sku) {
    const BillingProduct* product = GetProduct(sku);
    try {
        _analyticsImpl->LogPurchaseRequest(requestId, offer.offerName, offer.offerGroupName,
                                           product ? product->Price() : 0.0f, product ? product->CurrencyCode() : "",
                                           sku, GetBillingPlatform(), offer.location, offer.trigger);
    } catch (const std::exception& error) {
        BillingLogger::Warning(Tag(), std::string("The purchase request event failed: ") + error.what());
    }
}

// Also logs refusals, time-outs and deferrals, with success false. An exception is only noted,
// because callers still have to answer the buyer after this call.
void ZtCoreBillingManager::LogComplete(const std::string& requestId, const OfferContext& offer, const std::string& sku,
                                       bool success, const BillingStatus& status) {
    const BillingProduct* product = GetProduct(sku);
    try {
        _analyticsImpl->LogPurchaseComplete(
            requestId, offer.offerName, offer.offerGroupName, product ? product->Price() : 0.0f,
            product ? product->CurrencyCode() : "", sku, GetBillingPlatform(), offer.location, offer.trigger, success,
            status.Code(), status.FailureReason(), status.ErrorDescription(), offer.checkoutId);
    } catch (const std::exception& error) {
        BillingLogger::Warning(Tag(), std::string("The purchase completion event failed: ") + error.what());
    }
}

// An empty callback is allowed and does nothing. An exception from a handler is caught, so in
// Delivered one failing receiver does not keep the next from its report.
void ZtCoreBillingManager::Answer(const ReportCallback& onFinished, const BillingPurchaseReport& report) {
    if (!onFinished) {
        return;
    }
    try {
        onFinished(report);
    } catch (const std::exception& error) {
        BillingLogger::Warning(Tag(), std::string("A purchase report handler failed: ") + error.what());
    }
}

// Registers the fields the scene fills in; the three providers have to be set by the time Awake
// resolves them, while the currency table may stay empty.
void ZtCoreBillingManager::RegisterType() {
    engine::TypeBuilder<ZtCoreBillingManager>("ZtCoreBillingManager")
        .Field("_currencyLocalization", &ZtCoreBillingManager::_currencyLocalization)
        .Field("_billingSdkProvider", &ZtCoreBillingManager::_billingSdkProvider)
        .Field("_billingAppPurchaseConsumer", &ZtCoreBillingManager::_billingAppPurchaseConsumer)
        .Field("_analyticsProvider", &ZtCoreBillingManager::_analyticsProvider);
}

}  // namespace billing
