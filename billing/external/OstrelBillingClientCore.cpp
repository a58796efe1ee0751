/*
 * Fetches the web store's product list and turns the JSON answer into records. FetchProducts
 * builds the path, DoRequest sends it with the environment and token headers, and ReadCatalogue
 * parses the body. An answer outside 200 to 299 goes through FailureOf, which chooses the
 * exception that the awaiting caller receives. A successful answer with a malformed catalogue ends
 * in std::invalid_argument instead, so callers must expect both families.
 */
#include "billing/external/OstrelBillingClientCore.h"

#include <algorithm>
#include <cctype>

#include "billing/BillingJson.h"
#include "engine/core/Settings.h"
#include "engine/web/WebRequest.h"

namespace billing {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The form of std::equal with both ends also compares lengths, so "id" does not match "ids".
    // The characters are taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The general reader's rule: member names match without regard to letter case.
const Json* FindIgnoringCase(const Json& object, std::string_view name) {
    // The first match wins when an object holds names that differ only in case.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SameName(it.key(), name)) {
            return &it.value();
        }
    }
    return nullptr;
}

// A missing or null member gives an empty text, while a value of another type throws and so ends
// the whole read.
std::string TextOf(const Json& object, std::string_view name) {
    const Json* value = FindIgnoringCase(object, name);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (!value->is_string()) {
        throw std::invalid_argument(std::string(name) + " is not a text");
    }
    return value->get<std::string>();
}

std::int64_t IntegerOf(const Json& object, std::string_view name) {
    const Json* value = FindIgnoringCase(object, name);
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    // A number written as 1.0 is held as floating point and is refused as well.
    if (!value->is_number_integer()) {
        throw std::invalid_argument(std::string(name) + " is not an integer");
    }
    // Values above INT64_MAX are held as unsigned and would turn negative in the cast:
    // 9223372036854775808 would become -9223372036854775808.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        throw std::invalid_argument(std::string(name) + " is out of range");
    }
    return value->get<std::int64_t>();
}

// An empty result means the body is not a JSON object, which FailureOf takes as a sign that the
// service itself did not answer.
std::optional<OstrelErrorResponse> ReadError(const std::string& body) {
    std::optional<Json> object = BillingJson::ParseObject(body);
    if (!object) {
        return std::nullopt;
    }
    // Exact member names for the error record.
    OstrelErrorResponse error;
    error.statusCode = BillingJson::Int(*object, "statusCode");
    error.status = BillingJson::Text(*object, "status");
    error.description = BillingJson::Text(*object, "description");
    return error;
}

}  // namespace

// The order of the checks decides the type. Status 0 goes first, since its body is usually empty
// and would otherwise read as the server being down. The body comes before the status code, so a
// 401 without a readable record is a server failure, not an unauthorized one.
std::exception_ptr OstrelBillingClientCore::FailureOf(std::int64_t status, const std::string& body) {
    std::optional<OstrelErrorResponse> error = ReadError(body);
    if (status == 0) {
        return std::make_exception_ptr(OstrelClientException("Could not authenticate, timeout", "Connection Problem"));
    }
    if (!error) {
        return std::make_exception_ptr(
            OstrelClientServerDownException("Server temporarily unavailable", "Connection Problem"));
    }
    if (status == 401) {
        return std::make_exception_ptr(OstrelClientUnauthorizedException(error->description, error->status));
    }
    return std::make_exception_ptr(OstrelClientException(error->description, error->status));
}

// The texts are taken by value, so the coroutine owns them for as long as it is suspended.
engine::Task<std::string> OstrelBillingClientCore::DoRequest(std::string path, RequestType /*requestType*/,
                                                             std::string sessionToken) const {
    // The two parts are joined as they are. FetchProducts passes a path starting with "v1/", so
    // the base address has to end with a slash.
    engine::WebRequest request = engine::WebRequest::Get(engine::Settings::GetString(BaseUrlSetting) + path);
    request.SetTimeout(kTimeoutSeconds);
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetRequestHeader("X-ztqm-billing-environment", environment);
    request.SetRequestHeader("X-ztqm-billing-authentication-token", sessionToken);
    engine::WebResponse response = co_await request.Send();
    if (response.status >= 200 && response.status <= 299) {
        co_return response.body;
    }
    // Thrown inside the coroutine, so it reaches the caller when the task's result is taken.
    std::rethrow_exception(FailureOf(response.status, response.body));
}

engine::Task<std::vector<FetchProductsResponse>> OstrelBillingStripeClient::FetchProducts(std::string billingPlatformId,
                                                                                          std::string token) const {
    std::string body = co_await client.DoRequest("v1/sku/stripe/billing-platform/" + billingPlatformId + "/sku",
                                                 OstrelBillingClientCore::RequestType::GET, token);
    co_return ReadCatalogue(body);
}

// All or nothing: one bad entry throws and the entries already read are lost. An empty list is
// valid and gives no entries.
std::vector<FetchProductsResponse> OstrelBillingStripeClient::ReadCatalogue(const std::string& body) {
    std::optional<Json> document = BillingJson::Parse(body);
    if (!document || !document->is_array()) {
        throw std::invalid_argument("the catalogue is not a JSON list");
    }
    std::vector<FetchProductsResponse> entries;
    for (const Json& item : *document) {
        if (!item.is_object()) {
            throw std::invalid_argument("a catalogue entry is not an object");
        }
        FetchProductsResponse entry;
        // An entry without a key object is still accepted, with its key texts left empty.
        if (const Json* key = FindIgnoringCase(item, "key"); key != nullptr && key->is_object()) {
            entry.key.productId = TextOf(*key, "productId");
            entry.key.environment = TextOf(*key, "environment");
            entry.key.id = TextOf(*key, "id");
        }
        entry.billingPlatformId = TextOf(item, "billingPlatformId");
        entry.price = IntegerOf(item, "price");
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace billing
