#pragma once
// The web-store service's HTTP client: GET on the service's base address (the setting
// "webstore.base_url", ending in "/") with the environment and the session token in headers,
// a 10 second time-out, and failures as the exceptions of ExternalBillingRecords.h.

#include <string>
#include <vector>

#include "billing/external/ExternalBillingRecords.h"
#include "engine/tasks/Task.h"

namespace billing {

class OstrelBillingClientCore {
public:
    static constexpr const char* BaseUrlSetting = "webstore.base_url";
    static constexpr double kTimeoutSeconds = 10.0;

    enum class RequestType { GET = 0 };

    explicit OstrelBillingClientCore(std::string environment) : environment(std::move(environment)) {}

    // The answer's body on a 2xx; throws otherwise. No body is sent with GET.
    engine::Task<std::string> DoRequest(std::string path, RequestType requestType, std::string sessionToken) const;

    // Reads a failed answer's body into the failure it stands for.
    static std::exception_ptr FailureOf(std::int64_t status, const std::string& body);

    std::string environment;
};

class OstrelBillingStripeClient {
public:
    explicit OstrelBillingStripeClient(std::string environment) : client(std::move(environment)) {}

    // The catalogue "v1/sku/stripe/billing-platform/<id>/sku" as its entries. Throws for a
    // failed request and for an answer that is not such a list.
    engine::Task<std::vector<FetchProductsResponse>> FetchProducts(std::string billingPlatformId,
                                                                   std::string token) const;

    // The entries of a catalogue answer; member names are matched without regard to case.
    static std::vector<FetchProductsResponse> ReadCatalogue(const std::string& body);

    OstrelBillingClientCore client;
};

}  // namespace billing
