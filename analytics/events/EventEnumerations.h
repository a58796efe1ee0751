#pragma once
// The enumerations default events write as fixed texts. A value outside a table gives that
// table's fallback text.

#include <cstdint>
#include <string>

namespace analytics {

class AccountFailure {
public:
    enum class Reason : std::int32_t {
        None = 0, Unknown = 1, NoInternet = 2, EmailNotValid = 3, IncorrectPassword = 4, AccountAlreadyExists = 5
    };
    // "unknown" for any other value.
    static std::string EnumToString(Reason reason);
};

class CredentialType {
public:
    enum class Type : std::int32_t { Email = 0, Games = 1, Anonymous = 2 };
    // "" for any other value.
    static std::string EnumToString(Type type);
};

class DeviceOrientation {
public:
    enum class Orientation : std::int32_t { Horizontal = 0, Vertical = 1 };
    // "" for any other value.
    static std::string EnumToString(Orientation orientation);
};

class SubscriptionType {
public:
    enum class Subscription : std::int32_t { NotSubscribed = 0, Subscribed = 1 };
    // "" for any other value.
    static std::string EnumToString(Subscription subscription);
};

class PurchaseFailure {
public:
    enum class Reason : std::int32_t {
        None = 0, Unknown, NoInternet, PurchasingUnavailable, ExistingPendingPurchase, ProductUnavailable,
        SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, NotInitialized, UnavailableOnApp,
        RestoreFailed, StoreNotInitialized, ItemAlreadyOwned, FailToRegisterOnServer, ServiceTimeout, Unauthorized,
        PurchaseNotValidatedByApp, PurchaseAlreadyConsumedByApp, FeatureNotSupported, ServiceDisconnected,
        ServiceUnavailable, DeveloperError, ItemNotOwned, NoPurchaseFound, JsonParsingError, OstrelBadRequestError,
        OstrelBillingInitializationError, OstrelBillingPersistenceError, OstrelBillingDeserializationError,
        AppStoreInitializationError, AppStoreAvailabilityError, AppStoreRemoteError, AppStoreTransactionError,
        AppStorePurchaseRegistrationError, AppStoreRegisterError, AppStoreRequestError, Deferred = 38
    };
    // "unknown" for any other value.
    static std::string EnumToString(Reason reason);
};

}  // namespace analytics
