/*
 * Plain data passed between the web-store client and its callers, together with the exceptions a
 * failed request ends in. The records hold values as read and check nothing themselves.
 */
#pragma once
// The web-store catalogue's configuration, answer records and failures.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace billing {

// The fixed underlying type lets a cast produce a value with no enumerator, such as 3, so code
// that switches on it must handle that.
enum class BillingExternalType : std::int32_t { STRIPE = 0 };

class OstrelExternalBillingConfig {
public:
    enum class OstrelEnvironment : std::int32_t { TEST = 0, PRODUCTION = 1 };

    OstrelExternalBillingConfig(OstrelEnvironment environment, std::string billingPlatformId)
        : environment(environment), billingPlatformId(std::move(billingPlatformId)) {}

    static const char* EnvironmentName(OstrelEnvironment environment) {
        // Any value other than PRODUCTION reads as "TEST".
        return environment == OstrelEnvironment::PRODUCTION ? "PRODUCTION" : "TEST";
    }

    OstrelEnvironment environment = OstrelEnvironment::TEST;
    std::string billingPlatformId;
};

struct FetchProductsResponseKey {
    std::string productId;
    std::string environment;
    // The product's sku.
    std::string id;
};

// A price of 99 stands for 0.99 units; whoever shows it has to divide by 100.
struct FetchProductsResponse {
    FetchProductsResponseKey key;
    std::string billingPlatformId;
    // Hundredths of the currency unit.
    std::int64_t price = 0;
};

struct OstrelErrorResponse {
    std::int32_t statusCode = 0;
    std::string status;
    std::string description;
};

// The web-store client's failures; the account client has its own types of the same names.
class OstrelClientException : public std::runtime_error {
public:
    // The description comes first and the message second. Both are texts, so swapping them still
    // compiles.
    OstrelClientException(std::string description, const std::string& message)
        : std::runtime_error(message), _description(std::move(description)) {}

    std::string Message() const { return what(); }
    const std::string& Description() const { return _description; }

private:
    std::string _description;
};

// Derives from the general failure, so a handler for this type must stand before one for the base.
class OstrelClientServerDownException : public OstrelClientException {
public:
    using OstrelClientException::OstrelClientException;
};

class OstrelClientUnauthorizedException : public OstrelClientException {
public:
    using OstrelClientException::OstrelClientException;
};

}  // namespace billing
