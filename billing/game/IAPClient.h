#pragma once
// Registers a store purchase with the game backend: POST "/v1/in-app-purchases" with the
// session's bearer token and {"transactionId", "sku"}, answered {"status", "hcAmount"}. A 4xx
// answer is read like a 2xx; any other failure throws "Failed to register purchase: HTTP
// <code> <error>". The request ends within the setting "billing.registration_timeout_seconds".

#include <cstdint>
#include <string>

#include "engine/tasks/Task.h"

namespace game {

class IAPClient {
public:
    static constexpr const char* TimeoutSetting = "billing.registration_timeout_seconds";

    struct IAPResponse {
        std::string status;
        std::int32_t hcAmount = 0;
    };

    engine::Task<IAPResponse> RegisterPurchase(std::string userToken, std::string purchaseId, std::string sku) const;

    // The answer's body as an IAPResponse; "UNKNOWN" and 0 when it is not one (logged).
    static IAPResponse ReadAnswer(const std::string& body);
    static std::string Body(const std::string& purchaseId, const std::string& sku);
};

}  // namespace game
