// Answers the external web-store catalogue client: GET
// "/webstore/v1/sku/stripe/billing-platform/<id>/sku" with the environment in
// "X-ztqm-billing-environment" ("TEST" or "PRODUCTION") and a user token in
// "X-ztqm-billing-authentication-token" lists the products as a JSON array of
// {"key": {"productId", "environment", "id"}, "billingPlatformId", "price"}, the price in
// hundredths. Refusals are the error record: 401 for the token, 404 for another catalogue.
#include "server/AccountStore.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerSettings.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

HttpReply List(AccountStore& accounts, const ServerSettings& settings, const HttpRequest& request) {
    std::string environment = request.Header("X-ztqm-billing-environment");
    if (environment != "TEST" && environment != "PRODUCTION") {
        return HttpReply::Error(400, "BAD_REQUEST", "The billing environment must be TEST or PRODUCTION");
    }
    if (!accounts.UserForToken(request.Header("X-ztqm-billing-authentication-token"))) {
        return HttpReply::Error(401, "Unauthorized", "The authentication token is not valid");
    }
    const std::string& platformId = request.pathParameters.at(0);
    if (platformId != settings.billingPlatformId) {
        return HttpReply::Error(404, "NOT_FOUND", "No such billing platform");
    }
    Json list = Json::array();
    for (const ServerProduct& product : settings.products) {
        Json entry;
        entry["key"]["productId"] = "prod_" + product.sku;
        entry["key"]["environment"] = environment;
        entry["key"]["id"] = product.sku;
        entry["billingPlatformId"] = platformId;
        entry["price"] = product.priceCents;
        list.push_back(std::move(entry));
    }
    return HttpReply::Json(200, list);
}

}  // namespace

void AddCatalogueRoutes(Router& router, AccountStore& accounts, const ServerSettings& settings) {
    router.Add("GET", "/webstore/v1/sku/stripe/billing-platform/{billingPlatformId}/sku",
               [&accounts, &settings](const HttpRequest& request) { return List(accounts, settings, request); });
}

}  // namespace server
