/*
 * Sends JSON requests as coroutines, once or with retries. Send and SendWithRetry only start the
 * static coroutines, which own copies of all they use; each retry goes through Send again, so it
 * is logged and timed like a first attempt.
 */
#include "foundation/net/HttpClient.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/utils/EnumNameTable.h"

namespace foundation {

engine::Task<SendResponse> HttpClient::Send(Request request) const {
    return DoRequest(_baseURL, std::move(request.path), std::move(request.body), request.method, nullptr);
}

engine::Task<std::optional<SendResponse>> HttpClient::SendWithRetry(Request request, int numberOfRetries) const {
    return RetryUntilSuccess(*this, std::move(request), numberOfRetries);
}

engine::Task<SendResponse> HttpClient::DoRequest(std::string baseURL, std::string path, nlohmann::json body,
                                                 RequestMethod method, HeaderHook addCustomHeaders) {
    std::string verb = EnumNameTable<RequestMethod>::Text(method);
    // A null body would dump as the text "null", so it is sent as empty text instead.
    std::string json = body.is_null() ? std::string() : body.dump();
    // Bodies carry user and device identifiers: the log names the request, never its content.
    engine::Log::Info("Trying to send request " + verb + " " + path + " with a request body of " +
                      std::to_string(json.size()) + " bytes");
    engine::WebRequest request(verb, baseURL + path);
    request.SetBody(std::move(json));
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetTimeout(kTimeoutSeconds);
    // An empty std::function throws when called, and Send passes none.
    if (addCustomHeaders) {
        addCustomHeaders(request);
    }
    engine::WebResponse response = co_await request.Send();
    co_return SendResponse(response.status, std::move(response.body));
}

engine::Task<std::optional<SendResponse>> HttpClient::RetryUntilSuccess(HttpClient client, Request request,
                                                                        int numberOfRetries) {
    std::optional<SendResponse> firstFailure;
    for (int attempt = 0; attempt < numberOfRetries; ++attempt) {
        // The request is copied for each attempt, as Send consumes its argument. An exception here
        // leaves the loop and fails the task without further attempts.
        SendResponse response = co_await client.Send(request);
        if (IsSuccess(response.code)) {
            co_return response;
        }
        if (attempt == 0) {
            // Later failures are dropped: 404 then 500 answers 404.
            firstFailure = std::move(response);
        }
    }
    // Still empty when the count was 0 or less and the loop never ran.
    co_return firstFailure;
}

}  // namespace foundation
