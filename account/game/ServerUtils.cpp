/*
 * Builds a game-backend request in one step and sends it in another, so a caller can hold the
 * request before it goes out. Sending sorts the outcome into a returned response or one of two
 * exception types. The narrower type derives from the wider, so a handler for it has to stand
 * first.
 */
#include "account/game/ServerUtils.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "account/game/ServerConstants.h"

namespace game {

// The message takes the error before it is moved, as the base is initialised first. The answer's
// text stays out of what().
WebRequestError::WebRequestError(std::int64_t status, std::string error, std::string text)
    : std::runtime_error("HTTP/" + std::to_string(status) + " " + error),
      _status(status),
      _error(std::move(error)),
      _text(std::move(text)) {}

engine::WebRequest ServerUtils::APICall(const std::string& endpoint, const std::string& userToken,
                                        const std::string& method, const std::optional<std::string>& body) {
    // The transport takes verbs in capitals only; the body still goes with an exact "POST" alone.
    std::string verb = method;
    std::transform(verb.begin(), verb.end(), verb.begin(), [](unsigned char c) { return std::toupper(c); });
    // The host ends without a slash, so the endpoint must start with one.
    engine::WebRequest request(verb, ServerConstants::SERVER_HOST() + endpoint);
    request.SetRequestHeader("Authorization", "Bearer " + userToken);
    if (method == "POST" && body) {
        request.SetRequestHeader("Content-Type", "application/json");
        request.SetBody(*body);
    }
    request.SetTimeout(ServerConstants::TimeoutSeconds());
    return request;
}

engine::Task<engine::WebResponse> ServerUtils::Send(engine::WebRequest request) {
    engine::WebResponse response = co_await request.Send();
    // Tested before the range below, because a failed transfer has status 0 and would otherwise
    // lose its type.
    if (response.IsTransportFailure() || response.status >= 400) {
        throw WebRequestError(response.status, response.error, response.body);
    }
    if (response.status < 200 || response.status > 299) {
        throw std::runtime_error("Failed to get server data: HTTP " + std::to_string(response.status) + " " +
                                 response.error);
    }
    co_return response;
}

}  // namespace game
