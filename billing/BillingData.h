#pragma once
// The billing library's enumerations: platforms, product types and every result code a billing
// operation ends in.

#include <cstdint>

namespace billing {

class BillingData {
public:
    enum class BillingPlatformType : std::int32_t { AppStore = 0, PlayStore = 1 };

    enum class BillingProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

    enum class BillingStatusEnum : std::int32_t {
        Success = 0,
        PendingPurchaseSuccess = 1,
        SkuNotFound = 2,
        FailToRegisterOnOstrel = 3,
        ServiceTimeout = 4,
        ClientServerConnectionLost = 5,
        ClientServerObserverDestroyed = 6,
        AppPaused = 7,
        FeatureNotSupported = 8,
        ServiceDisconnected = 9,
        UserCanceled = 10,
        ServiceUnavailable = 11,
        BillingUnavailable = 12,
        ItemUnavailable = 13,
        DeveloperError = 14,
        ItemAlreadyOwned = 15,
        ItemNotOwned = 16,
        NoPurchaseFound = 17,
        NoProductsFound = 18,
        PurchaseNotValidatedByApp = 19,
        PurchaseAlreadyConsumedByApp = 20,
        ErrorToFetchProducts = 21,
        Unauthorized = 22,
        InternalOstrelError = 23,
        JsonParsingError = 24,
        OstrelBadRequestError = 25,
        OstrelBillingInitializationError = 26,
        OstrelBillingPersistenceError = 27,
        OstrelBillingDeserializationError = 28,
        AppStoreInitializationError = 29,
        AppStoreAvailabilityError = 30,
        AppStoreRemoteError = 31,
        AppStoreTransactionError = 32,
        AppStorePurchaseRegistrationError = 33,
        AppStoreRegisterError = 34,
        AppStoreRequestError = 35,
        Deferred = 36,
        UnknownError = 37,
        SkuIsNullOrEmpty = 38,
        EmptyProducts = 39,
        PlayBillingPurchaseUpdateFailed = 40,
    };

    static constexpr std::int32_t kStatusCount = 41;

    // The code's name ("UserCanceled"); "" for a value outside the enumeration.
    static const char* StatusName(BillingStatusEnum code);
};

// Declared by the library and read by nothing.
enum class BillingType : std::int32_t { InApp = 0, Subscription = 1 };

}  // namespace billing
