/*
 * Translates billing's purchase calls into analytics events. Both logging methods pass their
 * arguments through Parameters, which builds the block common to the request and completion
 * events, and the completion also turns its billing status into an analytics reason with ReasonOf.
 * The provider keeps no state between calls: a request and its completion are tied together only
 * by the requestId the caller passes to both. Each send has its own try block, so one that throws
 * does not hold up another.
 */
#include "billing/game/InAppAnalyticsProvider.h"

#include <exception>
#include <memory>

#include "analytics/events/InAppEvents.h"
#include "analytics/plugins/AppsFlyerEvents.h"
#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"

namespace game {
namespace {

using Code = billing::BillingData::BillingStatusEnum;
using Reason = analytics::PurchaseFailure::Reason;
constexpr const char* kTag = "InAppAnalyticsProvider";

// The argument order changes here: the sku comes last of value, currency and sku on the way in,
// but ahead of the other two in InAppParameters. Many neighbours are plain strings, so two swapped
// by mistake would still compile and merely report wrong data. checkoutId is a ParameterValue
// because the request has none and passes std::nullopt, while the completion passes a string.
analytics::InAppParameters Parameters(const std::string& requestId, const std::string& offerName,
                                      const std::string& offerGroupName, float value, const std::string& currency,
                                      const std::string& sku, billing::BillingData::BillingPlatformType platform,
                                      const std::string& location, const std::string& trigger,
                                      analytics::ParameterValue checkoutId) {
    // Only AppStore maps to Apple. Every other platform value is reported as Google, so a further
    // platform would need its own branch here.
    auto billingPlatform = platform == billing::BillingData::BillingPlatformType::AppStore
                               ? analytics::BillingPlatform::Platform::Apple
                               : analytics::BillingPlatform::Platform::Google;
    // The resource list is left empty for both events.
    return analytics::InAppParameters(requestId, offerName, offerGroupName, sku, value, currency, location, trigger,
                                      billingPlatform, std::vector<analytics::Resource>{}, std::move(checkoutId));
}

}  // namespace

// Maps many statuses to fewer reasons, so a status cannot be recovered from its reason:
// SkuNotFound and NoProductsFound both become ProductUnavailable. Names do not always correspond,
// so look a pair up here instead of inferring it: BillingUnavailable gives StoreNotInitialized,
// ItemUnavailable gives UnavailableOnApp and ErrorToFetchProducts gives PurchasingUnavailable.
// None is kept for the two success statuses; Deferred has a reason of its own although it need not
// be a final failure.
Reason InAppAnalyticsProvider::ReasonOf(Code status) {
    switch (status) {
        case Code::Success:
        case Code::PendingPurchaseSuccess:
            return Reason::None;
        case Code::SkuNotFound:
        case Code::NoProductsFound:
            return Reason::ProductUnavailable;
        case Code::FailToRegisterOnOstrel:
        case Code::InternalOstrelError:
            return Reason::FailToRegisterOnServer;
        case Code::ServiceTimeout:
            return Reason::ServiceTimeout;
        case Code::FeatureNotSupported:
            return Reason::FeatureNotSupported;
        case Code::ServiceDisconnected:
            return Reason::ServiceDisconnected;
        case Code::UserCanceled:
            return Reason::UserCancelled;
        case Code::ServiceUnavailable:
            return Reason::ServiceUnavailable;
        case Code::BillingUnavailable:
            return Reason::StoreNotInitialized;
        case Code::ItemUnavailable:
            return Reason::UnavailableOnApp;
        case Code::DeveloperError:
            return Reason::DeveloperError;
        case Code::ItemAlreadyOwned:
            return Reason::ItemAlreadyOwned;
        case Code::ItemNotOwned:
            return Reason::ItemNotOwned;
        case Code::NoPurchaseFound:
            return Reason::NoPurchaseFound;
        case Code::PurchaseNotValidatedByApp:
            return Reason::PurchaseNotValidatedByApp;
        case Code::PurchaseAlreadyConsumedByApp:
            return Reason::PurchaseAlreadyConsumedByApp;
        case Code::ErrorToFetchProducts:
            return Reason::PurchasingUnavailable;
        case Code::Unauthorized:
            return Reason::Unauthorized;
        case Code::JsonParsingError:
            return Reason::JsonParsingError;
        case Code::OstrelBadRequestError:
            return Reason::OstrelBadRequestError;
        case Code::OstrelBillingInitializationError:
            return Reason::OstrelBillingInitializationError;
        case Code::OstrelBillingPersistenceError:
            return Reason::OstrelBillingPersistenceError;
        case Code::OstrelBillingDeserializationError:
            return Reason::OstrelBillingDeserializationError;
        case Code::AppStoreInitializationError:
            return Reason::AppStoreInitializationError;
        case Code::AppStoreAvailabilityError:
            return Reason::AppStoreAvailabilityError;
        case Code::AppStoreRemoteError:
            return Reason::AppStoreRemoteError;
        case Code::AppStoreTransactionError:
            return Reason::AppStoreTransactionError;
        case Code::AppStorePurchaseRegistrationError:
            return Reason::AppStorePurchaseRegistrationError;
        case Code::AppStoreRegisterError:
            return Reason::AppStoreRegisterError;
        case Code::AppStoreRequestError:
            return Reason::AppStoreRequestError;
        case Code::Deferred:
            return Reason::Deferred;
        // Catches each status without a case above. Because of this default, a status newly added
        // to the enum is reported as Unknown until it gets a case, and the compiler's usual
        // warning for unhandled enum values does not point it out.
        default:
            return Reason::Unknown;
    }
}

void InAppAnalyticsProvider::LogPurchaseRequest(const std::string& requestId, const std::string& offerName,
                                                const std::string& offerGroupName, float value,
                                                const std::string& currency, const std::string& sku,
                                                billing::BillingData::BillingPlatformType billingPlatformType,
                                                const std::string& location, const std::string& trigger) {
    // The try block covers building the parameters and the event as well as sending it, so a
    // std::exception from any of these steps ends in the log.
    try {
        std::make_shared<analytics::InAppRequestEvent>(Parameters(requestId, offerName, offerGroupName, value, currency,
                                                                  sku, billingPlatformType, location, trigger,
                                                                  std::nullopt))
            ->Send();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The purchase request event could not be sent: ") + error.what(), kTag);
    }
}

void InAppAnalyticsProvider::LogPurchaseComplete(const std::string& requestId, const std::string& offerName,
                                                 const std::string& offerGroupName, float value,
                                                 const std::string& currency, const std::string& sku,
                                                 billing::BillingData::BillingPlatformType billingPlatformType,
                                                 const std::string& location, const std::string& trigger, bool success,
                                                 Code status, const std::string& failureReason,
                                                 const std::string& errorDescription, const std::string& checkoutId) {
    Reason reason = ReasonOf(status);
    // The status decides here, not the success argument, which is only passed on to the completion
    // event. A PendingPurchaseSuccess therefore counts as a purchase for attribution, while a
    // Deferred or UserCanceled status reports nothing.
    if (status == Code::Success || status == Code::PendingPurchaseSuccess) {
        try {
            analytics::AppsFlyerEventsManager::LogNewPurchase(value, currency, sku, ContentType);
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("The attribution purchase report failed: ") + error.what(), kTag);
        }
    }
    // Sent for every status, failures included. It stands outside the attribution's try block, so
    // a purchase whose attribution report threw still gets its completion event. An example:
    // UserCanceled skips the block above and arrives here with the reason UserCancelled, next to
    // the caller's own failureReason and errorDescription, which are passed on unchanged.
    try {
        std::make_shared<analytics::InAppCompletedEvent>(
            Parameters(requestId, offerName, offerGroupName, value, currency, sku, billingPlatformType, location,
                       trigger, checkoutId),
            success, reason, failureReason, errorDescription)
            ->Send();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The purchase completion event could not be sent: ") + error.what(), kTag);
    }
}

// Registered by name with no fields, as the component holds no data of its own.
void InAppAnalyticsProvider::RegisterType() {
    engine::TypeBuilder<InAppAnalyticsProvider>("InAppAnalyticsProvider");
}

}  // namespace game
