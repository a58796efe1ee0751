#pragma once
// How the remote texts' requests read an answer: no connection, or an HTTP error status, is a
// failed request; the text logged for it is the transport's reason, else the status.

#include <string>

#include "engine/web/WebResponse.h"

namespace localization {

inline bool IsFailedRequest(const engine::WebResponse& response) {
    return response.IsTransportFailure() || response.status >= 400;
}

inline std::string FailedRequestText(const engine::WebResponse& response) {
    return !response.error.empty() ? response.error : "HTTP error " + std::to_string(response.status);
}

}  // namespace localization
