/*
 * Turns a request into one HTTP call with a JSON body and, on demand, repeats it until it is
 * answered 200. Settings are read once, when the client is built, so a later change needs a new
 * client. The public methods pass copies of the client to static coroutines, which can then
 * outlive the object they were called on.
 */
#include "analytics/backend/OstrelAnalyticsClient.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/web/WebRequest.h"
#include "foundation/utils/EnumNameTable.h"

namespace analytics {

OstrelAnalyticsClient::OstrelAnalyticsClient(std::string applicationKey)
    : _baseUrl(engine::Settings::GetString("analytics.web_base_url")),
      _applicationKey(std::move(applicationKey)),
      _timeoutSeconds(engine::Settings::GetDouble("analytics.web_timeout_seconds", DefaultTimeoutSeconds)) {}

engine::Task<std::optional<foundation::SendResponse>> OstrelAnalyticsClient::SendWithRetry(
    foundation::Request request, int numberOfRetries) const {
    return Retry(*this, std::move(request), numberOfRetries);
}

engine::Task<foundation::SendResponse> OstrelAnalyticsClient::Send(foundation::Request request) const {
    return DoRequest(*this, std::move(request.path), std::move(request.body), request.method);
}

engine::Task<foundation::SendResponse> OstrelAnalyticsClient::DoRequest(OstrelAnalyticsClient client, std::string path,
                                                                        nlohmann::json body,
                                                                        foundation::RequestMethod method) {
    // A request built without a body holds JSON null, while an empty object passes. The exception
    // also leaves Retry, so no further attempt follows.
    if (body.is_null()) {
        throw std::invalid_argument("an analytics request needs a body map");
    }
    std::string verb = foundation::EnumNameTable<foundation::RequestMethod>::Text(method);
    std::string json = body.dump();
    // The size must be read here, before the text is moved into the request.
    engine::Log::Debug("Trying to send request " + verb + " " + path + " with a request body of " +
                           std::to_string(json.size()) + " bytes",
                       "OstrelAnalyticsClient");
    // Plain joining: a base ending in /analytics/ and the path v1/events give
    // /analytics/v1/events.
    engine::WebRequest request(verb, client._baseUrl + path);
    request.SetBody(std::move(json));
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetRequestHeader(ApplicationKeyHeader, client._applicationKey);
    request.SetTimeout(client._timeoutSeconds);
    engine::WebResponse response = co_await request.Send();
    co_return foundation::SendResponse(response.status, std::move(response.body));
}

engine::Task<std::optional<foundation::SendResponse>> OstrelAnalyticsClient::Retry(OstrelAnalyticsClient client,
                                                                                   foundation::Request request,
                                                                                   int numberOfRetries) {
    std::optional<foundation::SendResponse> firstFailure;
    for (int attempt = 0; attempt < numberOfRetries; ++attempt) {
        // Send uses up the request it is given, so each attempt gets a fresh copy.
        foundation::SendResponse response = co_await client.Send(request);
        if (response.code == 200) {
            co_return response;
        }
        // Only the earliest failure is kept: 500, 503, 502 gives 500.
        if (!firstFailure) {
            firstFailure = std::move(response);
        }
    }
    // Still empty if the loop never ran.
    co_return firstFailure;
}

}  // namespace analytics
