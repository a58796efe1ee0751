#pragma once
// The builder of the game-backend requests of the profile and reward clients, and the one way
// they send them. The bearer token goes in a header only: it is never part of a log line or of
// an error's text.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebResponse.h"

namespace game {

// A transfer that failed (status 0) or an answer of status 400 or above: the status, the
// transport's error text and the answer's text.
class WebRequestError : public std::runtime_error {
public:
    WebRequestError(std::int64_t status, std::string error, std::string text);

    std::int64_t Status() const { return _status; }
    const std::string& Error() const { return _error; }
    const std::string& Text() const { return _text; }

private:
    std::int64_t _status = 0;
    std::string _error;
    std::string _text;
};

class ServerUtils {
public:
    // SERVER_HOST + endpoint, "Authorization: Bearer " + token, and only for a "POST" (exact
    // case) with a body the JSON body and its content type. Unsent; its time-out is the
    // backend's setting.
    static engine::WebRequest APICall(const std::string& endpoint, const std::string& userToken,
                                      const std::string& method, const std::optional<std::string>& body);

    // Sends and answers the response of a 2xx. Throws WebRequestError for a transfer failure or
    // a status of 400 and above, std::runtime_error "Failed to get server data: HTTP <status>
    // <error>" for any other status outside 200 to 299.
    static engine::Task<engine::WebResponse> Send(engine::WebRequest request);
};

}  // namespace game
