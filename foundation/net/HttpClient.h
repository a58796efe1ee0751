#pragma once
// A small asynchronous JSON client on one base address. Every request is one engine web
// request with the body as JSON text (on every verb, GET included) and a 10 second time-out.
// HTTP errors and transport failures are answers (SendResponse.code, 0 when nothing came
// back), not failures: only a request that cannot be prepared or sent, such as a malformed
// address, fails the task. The client keeps no state per request, so any number may be in
// flight, and a task may outlive the client that made it.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/web/WebRequest.h"
#include "foundation/net/Request.h"
#include "foundation/net/RequestMethod.h"
#include "foundation/net/SendResponse.h"

namespace foundation {

class HttpClient {
public:
    // Sets headers on the prepared request before it is sent.
    using HeaderHook = std::function<void(engine::WebRequest&)>;

    static constexpr double kTimeoutSeconds = 10.0;

    // Paths are appended as they are: a base address for paths is expected to end in "/".
    explicit HttpClient(std::string baseURL) : _baseURL(std::move(baseURL)) {}

    // One attempt.
    engine::Task<SendResponse> Send(Request request) const;
    // Up to `numberOfRetries` attempts, one straight after the other, until one succeeds (any
    // 2xx). Returns the successful answer, else the first failing one; nothing when
    // `numberOfRetries` is 0 or less. An attempt that fails outright ends it at once.
    engine::Task<std::optional<SendResponse>> SendWithRetry(Request request, int numberOfRetries) const;

private:
    static bool IsSuccess(std::int64_t code) { return code >= 200 && code <= 299; }

    // Static, taking the base address by value: the running task never points back at the
    // client.
    static engine::Task<SendResponse> DoRequest(std::string baseURL, std::string path, nlohmann::json body,
                                                RequestMethod method, HeaderHook addCustomHeaders);
    static engine::Task<std::optional<SendResponse>> RetryUntilSuccess(HttpClient client, Request request,
                                                                       int numberOfRetries);

    std::string _baseURL;
};

}  // namespace foundation
