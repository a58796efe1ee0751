/*
 * Runs one purchase registration as a coroutine: RegisterPurchase builds the request with Body,
 * suspends until the response is there, sorts it by HTTP status and passes the text to ReadAnswer.
 * The class has no fields, so calls share nothing but the settings, which are read anew each time.
 */
#include "billing/game/IAPClient.h"

#include <stdexcept>

#include "billing/BillingJson.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/web/WebRequest.h"

namespace game {
namespace {

constexpr const char* kTag = "IAPClient";

}  // namespace

std::string IAPClient::Body(const std::string& purchaseId, const std::string& sku) {
    billing::Json body;
    body["transactionId"] = purchaseId;
    body["sku"] = sku;
    return body.dump();
}

IAPClient::IAPResponse IAPClient::ReadAnswer(const std::string& body) {
    std::optional<billing::Json> answer = billing::BillingJson::ParseObject(body);
    if (!answer) {
        engine::Log::Warning("The purchase registration answer could not be read", kTag);
        return {"UNKNOWN", 0};
    }
    IAPResponse response;
    auto status = answer->find("status");
    // An object without a string "status" gives an empty status, which a caller can tell from the
    // "UNKNOWN" of a body that is no object.
    response.status = status != answer->end() && status->is_string() ? status->get<std::string>() : std::string();
    response.hcAmount = billing::BillingJson::Int(*answer, "hcAmount");
    return response;
}

// The strings are taken by value so that the coroutine owns them, whatever becomes of the caller's
// while the task is pending.
engine::Task<IAPClient::IAPResponse> IAPClient::RegisterPurchase(std::string userToken, std::string purchaseId,
                                                                 std::string sku) const {
    engine::WebRequest request = engine::WebRequest::Post(
        engine::Settings::GetString("game_backend.base_url") + "/v1/in-app-purchases", Body(purchaseId, sku));
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetRequestHeader("Authorization", "Bearer " + userToken);
    request.SetTimeout(engine::Settings::GetDouble(TimeoutSetting, 15.0));
    engine::WebResponse response = co_await request.Send();
    // A 404 therefore still yields an answer to read, while a 302 or a 503 throws to whoever
    // awaits the task.
    bool clientError = response.status >= 400 && response.status <= 499;
    bool success = response.status >= 200 && response.status <= 299;
    if (!clientError && !success) {
        throw std::runtime_error("Failed to register purchase: HTTP " + std::to_string(response.status) + " " +
                                 response.error);
    }
    co_return ReadAnswer(response.body);
}

}  // namespace game
