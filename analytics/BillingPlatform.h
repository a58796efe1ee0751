#pragma once
// The store a purchase went through, as analytics names it.

#include <cstdint>
#include <string>

namespace analytics {

class BillingPlatform {
public:
    enum class Platform : std::int32_t { Google = 0, Apple = 1, Vindi = 2, Stripe = 3 };

    // "google", "apple", "vindi", "stripe"; "" for any other value.
    static std::string EnumToString(Platform platform);
};

}  // namespace analytics
