#pragma once
// Small helpers on engine web requests, each returning the request it was given so that calls
// chain.

#include <string>

#include "engine/web/WebRequest.h"

namespace foundation {

class WebRequestExtensions {
public:
    static constexpr const char* AUTHENTICATION_HEADER = "Authorization";

    // `credentials` come already encoded; they are set, never logged.
    static engine::WebRequest& WithBasicAuth(engine::WebRequest& request, const std::string& credentials);
    // Seconds. A request always has a time-out: 0 or less keeps the engine's default.
    static engine::WebRequest& WithTimeout(engine::WebRequest& request, int timeout);
    // The request was answered with a status from 200 to 299.
    static bool WasSuccessful(const engine::WebRequest& request);
};

}  // namespace foundation
