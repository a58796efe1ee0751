/*
 * Fixes the numeric values of the billing enumerations and pairs the status codes and product
 * types with their names. The enumerations live inside BillingData, while the name tables
 * specialize engine::EnumNames at the end, once the types they list are complete. Adding a status
 * code touches three places that must agree: the enumeration, kStatusCount and the table.
 */
#pragma once
// The billing library's enumerations: platforms, product types and every result code a billing
// operation ends in.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace engine {
// A declaration is enough for the specializations below, so this header needs no engine include.
template <class E>
struct EnumNames;
}  // namespace engine

namespace billing {

// Serves as a scope for the enumerations; it has no data members.
class BillingData {
public:
    enum class BillingPlatformType : std::int32_t { AppStore = 0, PlayStore = 1 };

    // Consumable is zero, so a zero-initialized value means Consumable. The numbers matter beyond
    // this header: a product's type text may also be "1" or "2".
    enum class BillingProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

    // The values run from 0 to 40 without gaps. Success is zero, so a zero-initialized status
    // reads as a success; set a status explicitly on every failure path.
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
        // Not the end of the range: three more codes follow, so this value cannot serve as an
        // upper bound.
        UnknownError = 37,
        SkuIsNullOrEmpty = 38,
        EmptyProducts = 39,
        // The highest code. A new one goes after it as 41, which leaves the existing numbers
        // unchanged and makes the count 42.
        PlayBillingPurchaseUpdateFailed = 40,
    };

    // Written by hand as the last value plus one, so it holds only while the codes start at zero
    // and have no gaps.
    static constexpr std::int32_t kStatusCount = 41;

    // The code's name ("UserCanceled"); "" for a value outside the enumeration.
    static std::string_view StatusName(BillingStatusEnum code);
};

// Declared by the library and read by nothing.
enum class BillingType : std::int32_t { InApp = 0, Subscription = 1 };

}  // namespace billing

// The names native texts carry, read without regard to letter case (StringUtil::ToEnum).
template <>
struct engine::EnumNames<billing::BillingData::BillingStatusEnum> {
    using E = billing::BillingData::BillingStatusEnum;
    // Rows stand in numeric order, so the index equals the code: row 10 is UserCanceled. The size
    // is a literal: one row too many fails to compile, but one too few compiles and leaves a last
    // entry of Success with an empty name. Raise the size together with each new row.
    static constexpr std::array<std::pair<E, std::string_view>, 41> values{{
        {E::Success, "Success"},
        {E::PendingPurchaseSuccess, "PendingPurchaseSuccess"},
        {E::SkuNotFound, "SkuNotFound"},
        {E::FailToRegisterOnOstrel, "FailToRegisterOnOstrel"},
        {E::ServiceTimeout, "ServiceTimeout"},
        {E::ClientServerConnectionLost, "ClientServerConnectionLost"},
        {E::ClientServerObserverDestroyed, "ClientServerObserverDestroyed"},
        {E::AppPaused, "AppPaused"},
        {E::FeatureNotSupported, "FeatureNotSupported"},
        {E::ServiceDisconnected, "ServiceDisconnected"},
        {E::UserCanceled, "UserCanceled"},
        {E::ServiceUnavailable, "ServiceUnavailable"},
        {E::BillingUnavailable, "BillingUnavailable"},
        {E::ItemUnavailable, "ItemUnavailable"},
        {E::DeveloperError, "DeveloperError"},
        {E::ItemAlreadyOwned, "ItemAlreadyOwned"},
        {E::ItemNotOwned, "ItemNotOwned"},
        {E::NoPurchaseFound, "NoPurchaseFound"},
        {E::NoProductsFound, "NoProductsFound"},
        {E::PurchaseNotValidatedByApp, "PurchaseNotValidatedByApp"},
        {E::PurchaseAlreadyConsumedByApp, "PurchaseAlreadyConsumedByApp"},
        {E::ErrorToFetchProducts, "ErrorToFetchProducts"},
        {E::Unauthorized, "Unauthorized"},
        {E::InternalOstrelError, "InternalOstrelError"},
        {E::JsonParsingError, "JsonParsingError"},
        {E::OstrelBadRequestError, "OstrelBadRequestError"},
        {E::OstrelBillingInitializationError, "OstrelBillingInitializationError"},
        {E::OstrelBillingPersistenceError, "OstrelBillingPersistenceError"},
        {E::OstrelBillingDeserializationError, "OstrelBillingDeserializationError"},
        {E::AppStoreInitializationError, "AppStoreInitializationError"},
        {E::AppStoreAvailabilityError, "AppStoreAvailabilityError"},
        {E::AppStoreRemoteError, "AppStoreRemoteError"},
        {E::AppStoreTransactionError, "AppStoreTransactionError"},
        {E::AppStorePurchaseRegistrationError, "AppStorePurchaseRegistrationError"},
        {E::AppStoreRegisterError, "AppStoreRegisterError"},
        {E::AppStoreRequestError, "AppStoreRequestError"},
        {E::Deferred, "Deferred"},
        {E::UnknownError, "UnknownError"},
        {E::SkuIsNullOrEmpty, "SkuIsNullOrEmpty"},
        {E::EmptyProducts, "EmptyProducts"},
        {E::PlayBillingPurchaseUpdateFailed, "PlayBillingPurchaseUpdateFailed"},
    }};
};

// Like the status table, this must be visible before code that uses the names of this type.
// BillingPlatformType has no such table here.
template <>
struct engine::EnumNames<billing::BillingData::BillingProductType> {
    using E = billing::BillingData::BillingProductType;
    // Spellings match the enumerators, and the size must follow the number of rows, as above.
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{{
        {E::Consumable, "Consumable"},
        {E::NonConsumable, "NonConsumable"},
        {E::Subscription, "Subscription"},
    }};
};
