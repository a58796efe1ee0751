/*
 * Turns enumeration values into the fixed texts that events carry. Every EnumToString here passes
 * a table, the value and a fallback text to TextOf, which uses the numeric value as the index. The
 * order of each table must therefore match the enumerator numbers in the header.
 */
#include "analytics/events/EventEnumerations.h"

#include <array>

namespace analytics {
namespace {

// Widening to a signed 64-bit number first lets a negative value fail the range test instead of
// wrapping to a large index. With the six account texts, 5 gives "account already exists", while 6
// and -1 both give the fallback.
template <std::size_t N, class E>
std::string TextOf(const std::array<const char*, N>& texts, E value, const char* other) {
    auto index = static_cast<std::int64_t>(value);
    return index >= 0 && index < static_cast<std::int64_t>(N) ? texts[static_cast<std::size_t>(index)] : other;
}

// Entry i is the text of the Reason numbered i, from "none" at 0 to "purchase deferred" at 38. A
// new reason needs its text at the same position and a larger array size: a size without a
// matching text leaves a null pointer in the table, which cannot become a std::string.
constexpr std::array<const char*, 39> kPurchaseFailureTexts{
    "none", "unknown", "no internet", "purchasing unavailable", "existing pending purchase",
    "product unavailable", "signature invalid", "user cancelled", "payment declined", "duplicate transaction",
    "not initialized", "unavailable on app", "restore failed", "store not initialized", "item already owned",
    "fail to register on server", "timeout", "unauthorized", "purchase not validated by app",
    "purchase already consumed by app", "feature unsupported", "service disconnected", "service unavailable",
    "developer error", "item not owned", "no purchase found", "json parsing error", "ostrel bad request error",
    "ostrel billing init error", "ostrel billing persistence error", "ostrel billing deserialization error",
    "app store init error", "app store not available", "app store remote failed", "app store transaction error",
    "app store purchase registration error", "app store register error", "app store request error",
    "purchase deferred"};

}  // namespace

std::string AccountFailure::EnumToString(Reason reason) {
    static constexpr std::array<const char*, 6> texts{"none", "unknown", "no internet", "email not valid",
                                                      "incorrect password", "account already exists"};
    return TextOf(texts, reason, "unknown");
}

std::string CredentialType::EnumToString(Type type) {
    static constexpr std::array<const char*, 3> texts{"email", "games", "anonymous"};
    // The fallback is empty here, so an unlisted value cannot be mistaken for one of the real
    // types.
    return TextOf(texts, type, "");
}

std::string DeviceOrientation::EnumToString(Orientation orientation) {
    static constexpr std::array<const char*, 2> texts{"horizontal", "vertical"};
    return TextOf(texts, orientation, "");
}

std::string SubscriptionType::EnumToString(Subscription subscription) {
    static constexpr std::array<const char*, 2> texts{"notSubscribed", "subscribed"};
    return TextOf(texts, subscription, "");
}

std::string PurchaseFailure::EnumToString(Reason reason) {
    return TextOf(kPurchaseFailureTexts, reason, "unknown");
}

}  // namespace analytics
