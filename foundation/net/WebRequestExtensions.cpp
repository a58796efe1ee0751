/*
 * Sets the basic-auth header and the time-out on a request and judges its answer by the response's
 * status code alone.
 */
#include "foundation/net/WebRequestExtensions.h"

#include <cstdint>

namespace foundation {

engine::WebRequest& WebRequestExtensions::WithBasicAuth(engine::WebRequest& request, const std::string& credentials) {
    request.SetRequestHeader(AUTHENTICATION_HEADER, "Basic " + credentials);
    return request;
}

engine::WebRequest& WebRequestExtensions::WithTimeout(engine::WebRequest& request, int timeout) {
    request.SetTimeout(timeout);
    return request;
}

bool WebRequestExtensions::WasSuccessful(const engine::WebRequest& request) {
    // A request not yet answered has a status outside 200 to 299, so it counts as unsuccessful.
    std::int64_t code = request.Response().status;
    return code >= 200 && code <= 299;
}

}  // namespace foundation
