// Answers the purchase registration: POST "/v1/in-app-purchases" with {"transactionId", "sku"}
// and the bearer token answers {"status", "hcAmount"}: "SUCCESS" with the premia the sku grants
// (200); "MISSING_SKU" for a sku the backend does not sell (404); "OSTREL_VALIDATION_FAILED"
// for a transaction the store never issued, or issued for another sku (422);
// "TRANSACTION_ALREADY_PROCESSED" for a transaction registered before (409), across restarts,
// with the premia it was registered with when the same user registered it (else 0), so a
// client whose first answer was lost can still credit it once.
//
// The store stand-in calls POST "/store/v1/transactions" with {"sku"} and its issuer key in
// "x-store-issuer-key" when it completes a purchase, and hands the answered {"transactionId"}
// to the game as the store's purchase id.
#include <optional>

#include "server/AccountStore.h"
#include "server/GameStore.h"
#include "server/JsonBody.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/SecretToken.h"
#include "server/ServerSettings.h"

namespace server {
namespace {

constexpr std::size_t kMaxIdLength = 256;

HttpReply Outcome(int status, const char* word, std::int32_t premia) {
    nlohmann::ordered_json answer;
    answer["status"] = word;
    answer["hcAmount"] = premia;
    return HttpReply::Json(status, answer);
}

std::string BoundedText(const JsonBody& body, const char* name) {
    std::string text = body.Text(name);
    if (text.empty() || text.size() > kMaxIdLength) {
        throw BadRequest(std::string("\"") + name + "\" must hold 1 to 256 characters");
    }
    return text;
}

HttpReply Register(AccountStore& accounts, GameStore& games, const ServerSettings& settings,
                   const HttpRequest& request) {
    std::optional<std::string> userId = accounts.UserForToken(request.BearerToken());
    if (!userId) {
        return HttpReply::Error(401, "USER_NOT_FOUND", "The bearer token is not valid");
    }
    JsonBody body = JsonBody::Parse(request.body);
    std::string transactionId = BoundedText(body, "transactionId");
    std::string sku = BoundedText(body, "sku");
    const ServerProduct* product = settings.FindProduct(sku);
    if (product == nullptr) {
        return Outcome(404, "MISSING_SKU", 0);
    }
    if (games.IssuedSku(transactionId) != sku) {
        return Outcome(422, "OSTREL_VALIDATION_FAILED", 0);
    }
    if (games.RegisterPurchase(transactionId, *userId, sku, product->premia) ==
        PurchaseRegistration::AlreadyProcessed) {
        return Outcome(409, "TRANSACTION_ALREADY_PROCESSED", games.RegisteredPremia(transactionId, *userId).value_or(0));
    }
    return Outcome(200, "SUCCESS", product->premia);
}

HttpReply Issue(GameStore& games, const ServerSettings& settings, const HttpRequest& request) {
    if (!SecretToken::Equal(request.Header("x-store-issuer-key"), settings.storeIssuerKey)) {
        return HttpReply::Error(401, "UNAUTHORIZED", "The store issuer key is not valid");
    }
    std::string sku = BoundedText(JsonBody::Parse(request.body), "sku");
    nlohmann::ordered_json answer;
    answer["transactionId"] = games.IssueTransaction(sku);
    answer["sku"] = sku;
    return HttpReply::Json(200, answer);
}

}  // namespace

void AddPurchaseRoutes(Router& router, AccountStore& accounts, GameStore& games, const ServerSettings& settings) {
    router.Add("POST", "/v1/in-app-purchases", [&accounts, &games, &settings](const HttpRequest& request) {
        return Register(accounts, games, settings, request);
    });
    router.Add("POST", "/store/v1/transactions",
               [&games, &settings](const HttpRequest& request) { return Issue(games, settings, request); });
}

}  // namespace server
