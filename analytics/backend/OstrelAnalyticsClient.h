#pragma once
// The direct JSON client of the backend platform's analytics web service. One request at a
// time, each with the application key in its header; SendWithRetry repeats a request until the
// service answers 200, the one status it counts as delivered.
//
// The bodies carry user, device and advertising ids: the log names a request's verb, path and
// size, never its content.

#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "foundation/net/Request.h"
#include "foundation/net/SendResponse.h"

namespace analytics {

class OstrelAnalyticsClient {
public:
    static constexpr const char* ApplicationKeyHeader = "x-ostx-application-key";
    static constexpr double DefaultTimeoutSeconds = 10.0;

    // The base address is the setting "analytics.web_base_url" (ending in "/"); the time-out the
    // setting "analytics.web_timeout_seconds".
    explicit OstrelAnalyticsClient(std::string applicationKey);

    // Up to `numberOfRetries` attempts straight after one another until one is answered 200;
    // then that answer, else the first failed one. Nothing is sent for 0 or less. A request
    // that cannot be built or sent fails the task at once.
    engine::Task<std::optional<foundation::SendResponse>> SendWithRetry(foundation::Request request,
                                                                        int numberOfRetries) const;
    // One attempt: any status is an answer; no answer at all is status 0.
    engine::Task<foundation::SendResponse> Send(foundation::Request request) const;

private:
    static engine::Task<foundation::SendResponse> DoRequest(OstrelAnalyticsClient client, std::string path,
                                                            nlohmann::json body, foundation::RequestMethod method);
    static engine::Task<std::optional<foundation::SendResponse>> Retry(OstrelAnalyticsClient client,
                                                                       foundation::Request request,
                                                                       int numberOfRetries);

    std::string _baseUrl;
    std::string _applicationKey;
    double _timeoutSeconds = DefaultTimeoutSeconds;
};

}  // namespace analytics
